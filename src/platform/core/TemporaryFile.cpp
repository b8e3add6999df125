// Temporary files beside their target, through POSIX calls.
#include "platform/core/TemporaryFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace Quenbrook::Platform {
namespace {

// Creates a uniquely named file beside a target, fills it and renames it over the target, so the
// target holds either its old content or the new. Callers write, flush, then replace, since
// replacing does not sync the data itself. The destructor removes the file unless the rename
// succeeded.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

TemporaryFile::TemporaryFile(std::filesystem::path target) : target_(std::move(target)) {
    std::string pattern = target_.string() + ".tmp-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, mode 0600
    if (fd_ < 0) {
        Fail("cannot write", pattern, errno);
    }
    path_ = std::move(pattern);
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!replaced_) {
        ::unlink(path_.c_str());
    }
}

void TemporaryFile::Write(std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            Fail("cannot write", path_, errno);
        }
        written += static_cast<size_t>(n);
    }
}

void TemporaryFile::Flush() {
    if (::fdatasync(fd_) != 0) {
        Fail("cannot flush", path_, errno);
    }
}

void TemporaryFile::Replace() {
    const int closing = fd_;
    // Cleared before the result of close is known, so that the destructor does not close the
    // descriptor a second time after a failure.
    fd_ = -1;
    if (::close(closing) != 0) {  // a late write error shows up here
        Fail("cannot flush", path_, errno);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        Fail("cannot replace", target_, errno);
    }
    replaced_ = true;
}

}  // namespace Quenbrook::Platform
