// Whole-file reads and atomic writes through POSIX calls (fsync is needed for the atomic rename).
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenbrook::Platform {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::runtime_error(std::string(what) + " " + path.string() + ": " + std::strerror(error));
}

template <class Buffer>
Buffer ReadAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path, errno);
    }
    Buffer buffer;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        buffer.reserve(static_cast<size_t>(info.st_size));
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            Fail("cannot read", path, error);
        }
        if (n == 0) {
            break;
        }
        buffer.insert(buffer.end(), chunk, chunk + n);
    }
    ::close(fd);
    return buffer;
}

}  // namespace

std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    return ReadAll<std::vector<uint8_t>>(path);
}

std::string ReadAllText(const std::filesystem::path& path) {
    return ReadAll<std::string>(path);
}

void WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Fail("cannot write", temp, errno);
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            Fail("cannot write", temp, error);
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fdatasync(fd) == 0;  // data and size; enough for the rename to be safe
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        const int error = synced ? errno : syncError;
        ::unlink(temp.c_str());
        Fail("cannot flush", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot replace", path, error);
    }
}

void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace Quenbrook::Platform
