// The scratch folder's removal: one routine for every way out, written with calls that are safe in a signal
// handler (no allocation, no stdio), so that the handler can remove the folder before the process ends.
#include "ScratchFolder.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QbTool {
namespace {

namespace fs = std::filesystem;

constexpr int CAUGHT_SIGNALS[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGPIPE,
                                  SIGSEGV, SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
constexpr size_t SIGNAL_COUNT = sizeof CAUGHT_SIGNALS / sizeof CAUGHT_SIGNALS[0];
// Deeper folders than this are not gone into (the scratch folder's own tree is a few levels deep).
constexpr int MAX_DEPTH = 16;

// The folder the handler removes; written only while the catchable signals are blocked.
char armedPath[4096];
std::atomic<bool> armed{false};
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];
// A stack for the handler, so that it also runs after a stack overflow.
alignas(16) char handlerStack[64 * 1024];

bool IsDirectoryEntry(int folder, const dirent64& entry) {
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_DIR;
    }
    struct stat info {};
    return ::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Removes everything inside the open folder; links are removed, never followed.
bool EmptyFolder(int folder, int depth) {
    alignas(dirent64) char buffer[2048];
    // Removing entries while reading may hide others from the same read: read again until a pass finds
    // nothing or cannot remove anything more.
    for (;;) {
        bool found = false;
        bool removed = false;
        ::lseek(folder, 0, SEEK_SET);
        ssize_t got = 0;
        while ((got = ::getdents64(folder, buffer, sizeof buffer)) > 0) {
            for (ssize_t offset = 0; offset < got;) {
                const auto& entry = *reinterpret_cast<const dirent64*>(buffer + offset);
                offset += entry.d_reclen;
                if (std::strcmp(entry.d_name, ".") == 0 || std::strcmp(entry.d_name, "..") == 0) {
                    continue;
                }
                found = true;
                const bool directory = IsDirectoryEntry(folder, entry);
                if (directory && depth < MAX_DEPTH) {
                    const int inner =
                        ::openat(folder, entry.d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (inner >= 0) {
                        EmptyFolder(inner, depth + 1);
                        ::close(inner);
                    }
                }
                removed = ::unlinkat(folder, entry.d_name, directory ? AT_REMOVEDIR : 0) == 0 || removed;
            }
        }
        if (!found) {
            return true;
        }
        if (!removed) {
            return false;
        }
    }
}

bool RemoveTree(const char* path) {
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        EmptyFolder(folder, 0);
        ::close(folder);
    }
    return ::rmdir(path) == 0 || errno == ENOENT;
}

extern "C" void RemoveOnSignal(int signal) {
    const int savedErrno = errno;
    if (armed.load()) {
        RemoveTree(armedPath);
    }
    // Ends the process as the signal would have: the earlier action comes back and the signal, blocked
    // while this handler runs, is delivered to it once the handler returns.
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (CAUGHT_SIGNALS[i] == signal && installed[i]) {
            ::sigaction(signal, &previous[i], nullptr);
        }
    }
    ::raise(signal);
    errno = savedErrno;
}

extern "C" void RemoveAtExit() {
    if (armed.exchange(false)) {
        RemoveTree(armedPath);
    }
}

sigset_t CaughtSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : CAUGHT_SIGNALS) {
        sigaddset(&set, signal);
    }
    return set;
}

void InstallHandlers() {
    static bool once = false;
    if (!once) {
        once = true;
        stack_t stack{};
        stack.ss_sp = handlerStack;
        stack.ss_size = sizeof handlerStack;
        ::sigaltstack(&stack, nullptr);
        std::atexit(RemoveAtExit);
    }
    struct sigaction action {};
    action.sa_handler = RemoveOnSignal;
    action.sa_flags = SA_ONSTACK;
    action.sa_mask = CaughtSet();
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        installed[i] = false;
        if (::sigaction(CAUGHT_SIGNALS[i], nullptr, &previous[i]) != 0 || previous[i].sa_handler == SIG_IGN) {
            continue;  // an ignored signal does not end the process (a background job's interrupt)
        }
        installed[i] = ::sigaction(CAUGHT_SIGNALS[i], &action, nullptr) == 0;
    }
}

void RestoreHandlers() {
    for (size_t i = 0; i < SIGNAL_COUNT; ++i) {
        if (installed[i]) {
            ::sigaction(CAUGHT_SIGNALS[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
}

}  // namespace

fs::path ScratchFolder::Base() {
    if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && *tmpdir != '\0') {
        return tmpdir;
    }
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK | X_OK) == 0) {
        return "/dev/shm";
    }
    return fs::temp_directory_path();
}

ScratchFolder::ScratchFolder() {
    if (armed.load()) {
        throw std::logic_error("one scratch folder at a time");
    }
    std::string pattern = (Base() / "qbtool-play-XXXXXX").string();
    if (pattern.size() >= sizeof armedPath) {
        throw std::runtime_error("scratch folder path too long: " + pattern);
    }
    // The folder and the handler that removes it come into being together: a signal in between waits.
    const sigset_t caught = CaughtSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &caught, &before);
    InstallHandlers();
    if (::mkdtemp(pattern.data()) == nullptr) {
        const int error = errno;
        RestoreHandlers();
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        throw std::runtime_error("cannot create a scratch folder " + pattern + ": " + std::strerror(error));
    }
    std::memcpy(armedPath, pattern.c_str(), pattern.size() + 1);
    armed.store(true);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // Still armed while removing: a signal now lets the handler finish the removal.
    RemoveTree(armedPath);
    const sigset_t caught = CaughtSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &caught, &before);
    armed.store(false);
    RestoreHandlers();
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace QbTool
