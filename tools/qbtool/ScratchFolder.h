// A folder of its own for one run, removed however the run ends, as long as the process can still run code.
#pragma once

#include <filesystem>

namespace QbTool {

// Made at construction, removed by the destructor (a return or an exception), at exit(), and by a handler
// when a signal ends the process (interrupt, termination, hang-up, quit, broken pipe, and the crash
// signals, on a stack of its own). The handler then ends the process by the same signal as before. Only
// SIGKILL (and a power cut) leave the folder behind. One at a time per process.
class ScratchFolder {
  public:
    // Creates "qbtool-play-XXXXXX" under Base(); throws std::runtime_error when it cannot.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // $TMPDIR when set; otherwise /dev/shm when it is a writable folder (nothing in a scratch folder
    // outlives the run, so the saves written there need not go to a disk); otherwise the system's
    // temporary folder.
    static std::filesystem::path Base();

  private:
    std::filesystem::path path_;
};

}  // namespace QbTool
