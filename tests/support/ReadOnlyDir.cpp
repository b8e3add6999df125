// Read-only directories for tests, with root's permission override set aside.
#include "support/ReadOnlyDir.h"

#include <string>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quenbrook::Testing {

namespace {

struct Capabilities {
    // A pid of 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface transfers two 32-bit halves of each set, so the kernel needs room
    // for both elements.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool Read(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool Write(Capabilities& caps) {
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// Sets CAP_DAC_OVERRIDE in the effective set on or off; true when the set changed.
bool SetOverride(bool on) {
    Capabilities caps;
    if (!Read(caps)) {
        return false;
    }
    // CAP_DAC_OVERRIDE is capability 1, so the mask is 2 and lies in the first element.
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    const bool effective = (caps.data[0].effective & bit) != 0;
    // False also when the capability can't be raised because it is not permitted.
    if (effective == on || (on && (caps.data[0].permitted & bit) == 0)) {
        return false;
    }
    // The permitted set is left alone; without it there the capability could not be raised again.
    caps.data[0].effective = on ? caps.data[0].effective | bit : caps.data[0].effective & ~bit;
    return Write(caps);
}

}  // namespace

ReadOnlyDir::ReadOnlyDir(std::filesystem::path dir) : dir_(std::move(dir)) {
    // Read before the change, so that the destructor can put back the original mode.
    saved_ = std::filesystem::status(dir_).permissions();
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    overrideDropped_ = SetOverride(false);
}

ReadOnlyDir::~ReadOnlyDir() {
    // Raised only if the constructor lowered it; a thread that ran without it stays without it.
    if (overrideDropped_) {
        SetOverride(true);
    }
    // The overload with an error code keeps the destructor from throwing.
    std::error_code ignored;
    std::filesystem::permissions(dir_, saved_, ignored);
}

bool ReadOnlyDir::Writable() const {
    const std::string probe = (dir_ / ".write-probe").string();
    // O_EXCL makes a leftover probe file count as not writable.
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace Quenbrook::Testing
