/*
 * Builds a reduced copy of the packaged data under `folder` and then makes it the packaged data
 * path, which stays set after the call.
 */
#include "support/PackagedWithout.h"

#include <algorithm>
#include <string>

#include "platform/core/Paths.h"

namespace Quenbrook::Testing {

void UsePackagedDataWithout(const std::filesystem::path& folder,
                            std::initializer_list<std::string_view> missing) {
    const std::filesystem::path packaged = std::filesystem::path(QB_BUILD_DIR) / "content" / "packaged";
    const std::filesystem::path without = folder / "packaged";
    std::filesystem::create_directories(without / "scenes");
    // Throws when the link already exists, so each call needs a fresh folder.
    std::filesystem::create_directory_symlink(packaged / "Android", without / "Android");
    for (const auto& entry : std::filesystem::directory_iterator(packaged / "scenes")) {
        // The stem drops the last extension: "title.json" is compared as "title".
        const std::string scene = entry.path().stem().string();
        if (std::find(missing.begin(), missing.end(), scene) == missing.end()) {
            std::filesystem::copy_file(entry.path(), without / "scenes" / entry.path().filename());
        }
    }
    Platform::Paths::SetPackagedDataPath(without);
}

}  // namespace Quenbrook::Testing
