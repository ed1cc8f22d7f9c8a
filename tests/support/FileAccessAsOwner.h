// Makes file permissions bind the calling thread even when the tests run as root, by taking the
// two capabilities that let root pass them out of the thread's effective set for a while. Tests
// of "a file the program may not read" use it; on a normal account it changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>
#include <utility>

// The capabilities that let root read, write and search past a file's permissions.
inline constexpr unsigned kCapsPassingPermissions = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;

class FileAccessAsOwner {
public:
    FileAccessAsOwner()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~kCapsPassingPermissions;
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FileAccessAsOwner()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    FileAccessAsOwner(const FileAccessAsOwner&) = delete;
    FileAccessAsOwner& operator=(const FileAccessAsOwner&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Runs `check` as a user whom file permissions bind, on a thread of its own that gives those
// capabilities up for good and ends with the check. Unlike FileAccessAsOwner this also binds
// access() (what QFileInfo::isWritable asks), which for root judges by the capabilities the
// thread is permitted, not only those in effect. False when the thread could not give them up;
// then `check` did not run.
template <typename Check>
bool RunWithoutPassingPermissions(Check&& check)
{
    bool ran = false;
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        if (::syscall(SYS_capget, &header, caps) != 0)
            return;
        caps[0].effective &= ~kCapsPassingPermissions;
        caps[0].permitted &= ~kCapsPassingPermissions;
        caps[0].inheritable &= ~kCapsPassingPermissions;
        if (::syscall(SYS_capset, &header, caps) != 0)
            return;
        std::forward<Check>(check)();
        ran = true;
    }).join();
    return ran;
}
