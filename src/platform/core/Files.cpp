// Whole-file reads and atomic writes through POSIX calls (fsync is needed for the atomic rename).
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/TemporaryFile.h"

namespace Quenbrook::Platform {
namespace {

// Reads whole files in chunks, replaces files by way of a flushed temporary, and moves a file
// aside under a numbered name. The public readers share one template that differs only in the
// buffer type, and the text writer passes its bytes on to the byte writer. System call failures
// here end in an exception with the path and the errno text; the error number is passed in as an
// argument, so that cleanup done before the throw cannot change it.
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
    // The size only saves reallocations. The loop below reads until end of file, so a file that
    // reports size 0 or grows meanwhile is still read to its end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        buffer.reserve(static_cast<size_t>(info.st_size));
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came; trying again loses nothing.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, since close may overwrite errno.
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
    TemporaryFile temp(path);
    temp.Write(bytes);
    temp.Flush();  // data and size; enough for the rename to be safe
    // Must come after the flush, or a crash could leave the final name on incomplete data.
    temp.Replace();
}

void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytesAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::filesystem::path MoveAsideNumbered(const std::filesystem::path& path, std::string_view suffix) {
    constexpr int MAX_NUMBER = 9999;
    for (int number = 0; number <= MAX_NUMBER; ++number) {
        std::filesystem::path aside = path;
        // With the suffix ".old", the names tried for "a" are "a.old", "a.old.1", "a.old.2" and so
        // on.
        aside += std::string(suffix) + (number == 0 ? "" : "." + std::to_string(number));
        // A hard link is made only where no file has the name, so an earlier copy is never replaced.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            // For a moment the file has both names. If the old one cannot be removed, the new one
            // is taken back, so the file stays only where it was.
            if (::unlink(path.c_str()) != 0) {
                const int error = errno;
                ::unlink(aside.c_str());
                Fail("cannot move aside", path, error);
            }
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        // File systems without hard links: a checked rename (one thread writes the save folder).
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
            Fail("cannot move aside", path, errno);
        }
        struct stat existing {};
        // rename would replace an existing file, so the name is checked first. lstat does not
        // follow links, so even a dangling symbolic link counts as taken.
        if (::lstat(aside.c_str(), &existing) == 0) {
            continue;
        }
        // Only ENOENT shows that the name is free; after another error it is unknown, so nothing
        // is renamed.
        if (errno != ENOENT) {
            Fail("cannot move aside", aside, errno);
        }
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            Fail("cannot move aside", path, errno);
        }
        return aside;
    }
    throw std::runtime_error("cannot move aside " + path.string() + ": every name up to " +
                             std::string(suffix) + "." + std::to_string(MAX_NUMBER) + " is taken");
}

}  // namespace Quenbrook::Platform
