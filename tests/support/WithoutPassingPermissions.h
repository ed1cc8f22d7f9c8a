// Runs a check as a user whom file permissions bind, even when the tests run as root: on a
// thread of its own that gives up for good the two capabilities that let root pass them, and
// ends with the check. Unlike FileAccessAsOwner, this also binds access(), which judges by the
// capabilities the thread is permitted, not only those in effect (what QFileInfo::isWritable
// asks). On a normal account it changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>
#include <utility>

// False when the thread could not give the capabilities up; then `check` did not run.
template <typename Check>
bool RunWithoutPassingPermissions(Check&& check)
{
    bool ran = false;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        if (::syscall(SYS_capget, &header, caps) != 0)
            return;
        constexpr unsigned kPassing = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
        caps[0].effective &= ~kPassing;
        caps[0].permitted &= ~kPassing;
        caps[0].inheritable &= ~kPassing;
        if (::syscall(SYS_capset, &header, caps) != 0)
            return;
        std::forward<Check>(check)();
        ran = true;
    }).join();
    return ran;
}
