// Copying missing packaged archives.
#include "assets/startup/PackagedCopy.h"

#include <filesystem>

#include "assets/AssetBundleManager.h"
#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace Quenbrook {

// Goes through the names once, passes over archives already in place or absent from the package,
// and returns how many it wrote, so 0 when nothing was missing.
int CopyMissingPackagedArchives(const std::vector<std::string>& names) {
    int copied = 0;
    for (const std::string& name : names) {
        const std::filesystem::path to =
            Platform::ResolveUnder(AssetBundleManager::assetBundlePath, name, "asset bundle");
        // Existence alone decides: a file of that name with other contents is kept.
        if (std::filesystem::exists(to)) {
            continue;
        }
        const std::filesystem::path from =
            Platform::ResolveUnder(Platform::Paths::PackagedDataPath() / "Android", name, "asset bundle");
        if (!std::filesystem::exists(from)) {
            Platform::Log::Warning("packaged archive missing: " + from.string());
            continue;
        }
        std::filesystem::create_directories(to.parent_path());
        // A partly written file would count as present on the next run, hence the atomic write.
        Platform::WriteAllBytesAtomic(to, Platform::ReadAllBytes(from));
        ++copied;
    }
    return copied;
}

}  // namespace Quenbrook
