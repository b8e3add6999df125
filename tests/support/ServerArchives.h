// The build's asset server folder, and what a finished download leaves in a game's archive folder.
#pragma once

#include <filesystem>
#include <string>

#include "assets/AppConfig.h"

namespace Quenbrook::Testing {

// The archives of this version on the build's asset server.
inline std::filesystem::path ServerArchiveFolder() {
    return std::filesystem::path(QB_BUILD_DIR) / "content" / "server" / "assets" /
           std::string(AppConfig::version) / "android";
}

// Every archive of the asset server copied into `archives`; with `withList` also the server's list, as a
// download that has just ended leaves it, else without it (the game then counts nothing as installed).
inline void CopyServerArchives(const std::filesystem::path& archives, bool withList) {
    std::filesystem::create_directories(archives);
    std::filesystem::copy(ServerArchiveFolder(), archives, std::filesystem::copy_options::recursive);
    if (!withList) {
        std::filesystem::remove(archives / "asset_list.json");
    }
}

}  // namespace Quenbrook::Testing
