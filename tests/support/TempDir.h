// A fresh temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>

namespace Quenbrook::Testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace Quenbrook::Testing
