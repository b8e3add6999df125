// Makes a directory read-only while it lives, also when the tests run as root: root writes anywhere through
// its override of file permissions, so that capability is dropped from the thread's effective set meanwhile
// and raised again afterwards. Writes from other threads keep their rights.
#pragma once

#include <filesystem>

namespace Quenbrook::Testing {

class ReadOnlyDir {
  public:
    explicit ReadOnlyDir(std::filesystem::path dir);
    ~ReadOnlyDir();
    ReadOnlyDir(const ReadOnlyDir&) = delete;
    ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

    // Whether a new file can be made in the directory now; a test checks that it cannot before relying
    // on it.
    bool Writable() const;

  private:
    std::filesystem::path dir_;
    std::filesystem::perms saved_;
    bool overrideDropped_ = false;
};

}  // namespace Quenbrook::Testing
