// Copies the packaged archives that are missing from the archive directory, at once.
#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// Each name is copied from PackagedDataPath()/"Android" to AssetBundleManager::assetBundlePath unless a
// copy is there, by AssetBundleManager::CopyPackagedArchive (still encrypted, through a temporary file). A
// name without a packaged file is skipped with a warning. Returns the number copied. The game's first scene
// runs this until the start screen that copies them frame by frame takes over.
int CopyMissingPackagedArchives(const std::vector<std::string>& names);

}  // namespace Quenbrook
