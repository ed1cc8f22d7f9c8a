// Makes file permissions bind the calling thread even when the tests run as root, by taking the
// two capabilities that let root pass them out of the thread's effective set for a while. Tests
// of "a file the program may not read" use it; on a normal account it changes nothing.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class FileAccessAsOwner {
public:
    FileAccessAsOwner()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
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
