// Resolving picture names of scene and template files.
#include "assets/ArchiveSprites.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/ui/UiAssets.h"

namespace Quenbrook {

namespace {

// A picture is known by the archive opening it came from: a reopened archive may hold another picture.
struct Cached {
    uint64_t archiveSerial = 0;
    std::weak_ptr<Platform::Sprite> sprite;
};

struct Cache {
    std::map<std::pair<std::string, std::string>, Cached> sprites;
    size_t sweepAt = 64;

    // Entries of pictures nothing shows any more are dropped from time to time, so the table stays as
    // large as what is shown.
    void SweepExpired() {
        if (sprites.size() < sweepAt) {
            return;
        }
        std::erase_if(sprites, [](const auto& entry) { return entry.second.sprite.expired(); });
        sweepAt = std::max<size_t>(64, sprites.size() * 2);
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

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
    // A template instantiated many times names the same pictures each time: they are decoded once and
    // shared while anything shows them.
    const uint64_t serial = AssetBundleManager::LoadAssetBundle(archive).Serial();
    Cache& cache = TheCache();
    std::pair<std::string, std::string> key{archive, asset};
    if (const auto found = cache.sprites.find(key); found != cache.sprites.end()) {
        if (std::shared_ptr<Platform::Sprite> shown = found->second.sprite.lock();
            shown && found->second.archiveSerial == serial) {
            return shown;
        }
    }
    std::shared_ptr<Platform::Sprite> sprite =
        Platform::SpriteFromAsset(*AssetBundleManager::LoadAsset<Platform::SpriteAsset>(archive, asset));
    cache.SweepExpired();
    cache.sprites.insert_or_assign(std::move(key), Cached{serial, sprite});
    return sprite;
}

void ArchiveSprites::Install() {
    Platform::UiAssets::SetSpriteResolver(&ArchiveSprites::Find);
}

}  // namespace Quenbrook
