// Copying missing packaged archives.
#include "startup/PackagedCopy.h"

#include "assets/AssetBundleManager.h"

namespace Quenbrook {

int CopyMissingPackagedArchives(const std::vector<std::string>& names) {
    int copied = 0;
    for (const std::string& name : names) {
        // An archive that is already there or has no packaged file leaves the count alone, and the
        // loop goes on with the next name.
        if (AssetBundleManager::CopyPackagedArchive(name, false) ==
            AssetBundleManager::PackagedCopy::Copied) {
            ++copied;
        }
    }
    return copied;
}

}  // namespace Quenbrook
