// Resolving picture names of scene and template files.
#include "assets/ArchiveSprites.h"

#include <stdexcept>

#include "assets/AssetBundleManager.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/ui/UiAssets.h"

namespace Quenbrook {

std::shared_ptr<Platform::Sprite> ArchiveSprites::Find(const std::string& name, const std::string& file) {
    std::string archive;
    std::string asset;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) {
        archive = name.substr(0, slash);
        asset = name.substr(slash + 1);
    } else if (const size_t own = file.rfind('/'); own != std::string::npos) {
        archive = file.substr(0, own);
        asset = name;
    } else {
        return nullptr;
    }
    try {
        if (archive.empty() || asset.empty() || !AssetBundleManager::Contains(archive, asset)) {
            return nullptr;
        }
    } catch (const AssetBundleError&) {
        return nullptr;  // no such archive: the file's reader names the picture
    } catch (const std::invalid_argument&) {
        return nullptr;  // a name that is no archive path
    }
    return Platform::SpriteFromAsset(*AssetBundleManager::LoadAsset<Platform::SpriteAsset>(archive, asset));
}

void ArchiveSprites::Install() {
    Platform::UiAssets::SetSpriteResolver(&ArchiveSprites::Find);
}

}  // namespace Quenbrook
