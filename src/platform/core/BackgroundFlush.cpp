// The worker that syncs downloaded files before anything names them as complete.
#include "platform/core/BackgroundFlush.h"

#include <cerrno>
#include <cstring>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace Quenbrook::Platform {
namespace {

// Empty when the data of `path` is on disk, else why not.
std::string Sync(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        return "cannot flush " + path.string() + ": " + std::strerror(errno);
    }
    std::string problem;
    if (::fdatasync(fd) != 0) {
        // The message is built before close, which may change errno.
        problem = "cannot flush " + path.string() + ": " + std::strerror(errno);
    }
    ::close(fd);
    return problem;
}

}  // namespace

BackgroundFlush::BackgroundFlush(std::vector<std::filesystem::path> files) {
    // No thread starts here, so the destructor finds nothing to join.
    if (files.empty()) {
        done_ = true;
        return;
    }
    // The worker uses this object through `this`, so the destructor must join it before the
    // members go away.
    worker_ = std::thread([this, list = std::move(files)]() mutable { Run(std::move(list)); });
}

BackgroundFlush::~BackgroundFlush() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void BackgroundFlush::Run(std::vector<std::filesystem::path> files) {
    std::set<std::filesystem::path> directories;
    for (const std::filesystem::path& file : files) {
        // After the first failure no further file is synced, and that error is the one kept.
        if (error_.empty()) {
            error_ = Sync(file, O_RDONLY);
        }
        // A bare file name has no parent, so the current directory stands in; the set keeps each
        // directory once.
        directories.insert(file.parent_path().empty() ? "." : file.parent_path());
    }
    for (const std::filesystem::path& directory : directories) {
        if (error_.empty()) {
            error_ = Sync(directory, O_RDONLY | O_DIRECTORY);
        }
    }
    // Pairs with the acquire load in Done(): whoever sees true also sees the final error_, which
    // has no lock.
    done_.store(true, std::memory_order_release);
}

}  // namespace Quenbrook::Platform
