// Where the game keeps its files: the persistent data directory and the packaged read-only data.
#pragma once

#include <filesystem>

namespace Quenbrook::Platform {

class Paths {
  public:
    // $QB_DATA_DIR, else $XDG_DATA_HOME/quenbrook, else ~/.local/share/quenbrook; created on first use.
    static std::filesystem::path PersistentDataPath();
    // $QB_PACKAGED_DIR, else the folder set at start-up, else "packaged" beside the executable.
    static std::filesystem::path PackagedDataPath();

    // Overrides for start-up and tests; an empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);
    static void SetPackagedDataPath(const std::filesystem::path& path);
};

}  // namespace Quenbrook::Platform
