#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <thread>

// Runs arbeit in a thread of its own that has given up every capability, so
// that file permissions bind it even when the tests run as root (as in CI).
// Capabilities belong to the thread at the system-call level: the rest of the
// process keeps its rights. False when they could not be given up.
inline bool ohneSonderrechte(const std::function<void()>& arbeit)
{
    bool abgegeben = false;
    std::thread([&] {
        __user_cap_header_struct kopf{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct rechte[_LINUX_CAPABILITY_U32S_3]{};
        if (syscall(SYS_capget, &kopf, rechte) != 0)
            return;
        for (__user_cap_data_struct& teil : rechte)
            teil.effective = 0;
        if (syscall(SYS_capset, &kopf, rechte) != 0)
            return;
        abgegeben = true;
        arbeit();
    }).join();
    return abgegeben;
}
