// Flushes finished files to disk on a worker thread, so the frame loop goes on while the disk catches up.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Quenbrook::Platform {

// Syncs each file's data (fdatasync) and then each distinct parent directory (so their renames last too).
// Poll Done() once per frame; the files themselves are not touched otherwise.
class BackgroundFlush {
  public:
    // Starts at once; an empty list is done at once without a thread.
    explicit BackgroundFlush(std::vector<std::filesystem::path> files);
    // Waits for the worker: long only when destroyed in the middle of a flush.
    ~BackgroundFlush();
    BackgroundFlush(const BackgroundFlush&) = delete;
    BackgroundFlush& operator=(const BackgroundFlush&) = delete;

    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Empty, or the first failure ("cannot flush <path>: <reason>"); read it only once Done().
    const std::string& Error() const { return error_; }

  private:
    void Run(std::vector<std::filesystem::path> files);

    std::atomic<bool> done_ = false;
    std::string error_;
    std::thread worker_;
};

}  // namespace Quenbrook::Platform
