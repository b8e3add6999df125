// A file written beside its target under a unique name and renamed over the target only when complete.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace Quenbrook::Platform {

// Created exclusively as `target` + ".tmp-XXXXXX" (mode 0600), so no existing file is ever opened or
// truncated; removed again when it is destroyed without Replace(). Errors throw std::runtime_error naming the
// file ("cannot write …", "cannot flush …", "cannot replace …").
class TemporaryFile {
  public:
    explicit TemporaryFile(std::filesystem::path target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void Write(std::span<const uint8_t> bytes);
    // Data and size to disk (fdatasync): what makes the rename safe against a power cut.
    void Flush();
    // Closes the file and renames it over the target; afterwards the destructor leaves it alone.
    void Replace();

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& Target() const { return target_; }

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool replaced_ = false;
};

}  // namespace Quenbrook::Platform
