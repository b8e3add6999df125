// Runs the built qbtool binary in the background with a chosen environment, so that a test can look at it
// while it runs, signal it, and learn how it ended.
#pragma once

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/QbToolRunner.h"

extern char** environ;

namespace Quenbrook::Testing {

// How a process ended: its exit status, or the signal that ended it.
struct ProcessEnd {
    bool exited = false;
    int status = -1;  // with `exited`
    int signal = 0;   // without it
};

class QbToolProcess {
  public:
    struct Options {
        std::map<std::string, std::string> environment;  // added to (or replacing in) this process's own
        int standardOutput = -1;                         // a descriptor; -1: the file `scratch`/stdout
        std::filesystem::path unblockFifo;               // opened for reading once the process ends
    };

    // Starts qbtool with `args`; its error output goes to `scratch`/stderr. Signals start at their default
    // actions and unblocked, whatever this process does with them.
    QbToolProcess(const std::vector<std::string>& args, const std::filesystem::path& scratch, Options options)
        : unblockFifo_(std::move(options.unblockFifo)) {
        std::vector<std::string> argv = {QbToolPath().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!options.environment.contains(text.substr(0, text.find('=')))) {
                env.push_back(text);
            }
        }
        for (const auto& [name, value] : options.environment) {
            env.push_back(name + "=" + value);
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = (scratch / "stdout").string(), err = (scratch / "stderr").string();
        if (options.standardOutput >= 0) {
            posix_spawn_file_actions_adddup2(&files, options.standardOutput, 1);
        } else {
            posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        std::vector<char*> argp, envp;
        for (std::string& arg : argv) {
            argp.push_back(arg.data());
        }
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        argp.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, argp[0], &files, &attributes, argp.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (pid_ > 0) {
            waiter_ = std::thread([this] { WaitForTheEnd(); });
        }
    }
    ~QbToolProcess() {
        if (pid_ > 0 && !ended_.load()) {
            ::kill(pid_, SIGKILL);
        }
        if (waiter_.joinable()) {
            waiter_.join();
        }
        if (unblockFd_ >= 0) {
            ::close(unblockFd_);
        }
    }
    QbToolProcess(const QbToolProcess&) = delete;
    QbToolProcess& operator=(const QbToolProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Ended() const { return ended_.load(); }
    void Signal(int signal) const { ::kill(pid_, signal); }
    ProcessEnd Wait() {
        if (waiter_.joinable()) {
            waiter_.join();
        }
        return end_;
    }

  private:
    void WaitForTheEnd() {
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        end_.exited = WIFEXITED(raw);
        end_.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        end_.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        ended_.store(true);
        if (!unblockFifo_.empty()) {
            // A writer still waiting for this process to read is let go.
            unblockFd_ = ::open(unblockFifo_.c_str(), O_RDONLY | O_NONBLOCK);
        }
    }

    pid_t pid_ = -1;
    std::filesystem::path unblockFifo_;
    int unblockFd_ = -1;
    std::atomic<bool> ended_{false};
    ProcessEnd end_;
    std::thread waiter_;
};

// A named pipe as the script: the tool waits in reading it, after its start-up, until the test writes.
class ScriptFifo {
  public:
    explicit ScriptFifo(std::filesystem::path path) : path_(std::move(path)) {
        ::mkfifo(path_.c_str(), 0600);
    }
    ~ScriptFifo() { Close(); }
    ScriptFifo(const ScriptFifo&) = delete;
    ScriptFifo& operator=(const ScriptFifo&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Waits until `tool` opens the script for reading; false when it ended first.
    bool WaitUntilRead(const QbToolProcess& tool) {
        fd_ = ::open(path_.c_str(), O_WRONLY);
        return fd_ >= 0 && !tool.Ended();
    }
    void Write(const std::string& text) {
        if (fd_ >= 0) {
            (void)!::write(fd_, text.data(), text.size());
        }
    }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace Quenbrook::Testing
