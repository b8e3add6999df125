// The picture and template cache of the layers.
#include "engine/layer/LayerPictures.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/archive/SpriteFromAsset.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

namespace {

using Key = std::pair<std::string, std::string>;  // archive name, asset name

// A picture is known by the archive opening it came from: a reopened archive may hold another picture.
struct PictureEntry {
    uint64_t archiveSerial = 0;
    // Weak, so the cache does not keep a picture alive; those who show it own it.
    std::weak_ptr<Platform::Sprite> sprite;
    std::weak_ptr<Platform::SpriteAsset> asset;
};

// Parsed templates are held by value. They stay until Reset, or until the same name is loaded from
// a newer archive opening; the sweep leaves them alone.
struct TemplateEntry {
    uint64_t archiveSerial = 0;
    Platform::TemplateData data;
};

struct Cache {
    std::map<Key, PictureEntry> pictures;
    // Leads from a picture's address back to its entry, for Release. An address can be reused once
    // its picture is gone, so stale ones must be cleared out.
    std::unordered_map<const Platform::Sprite*, Key> keyOf;
    size_t sweepAt = 64;
    std::map<Key, TemplateEntry> templates;

    // Pictures that nothing shows any more (replaced, or their object destroyed elsewhere) are dropped
    // from time to time, so the table stays as large as what is shown.
    void SweepExpired() {
        if (pictures.size() < sweepAt) {
            return;
        }
        for (auto entry = pictures.begin(); entry != pictures.end();) {
            if (entry->second.sprite.expired()) {
                entry = pictures.erase(entry);
            } else {
                ++entry;
            }
        }
        // Runs after the loop above, so that addresses of entries just erased go too, along with
        // those whose entry now holds another picture.
        std::erase_if(keyOf, [this](const auto& item) {
            const auto entry = pictures.find(item.second);
            return entry == pictures.end() || entry->second.sprite.lock().get() != item.first;
        });
        // Waiting for double the survivors keeps sweeps rare: 50 left puts the next one at 100
        // entries, 10 left at the minimum of 64.
        sweepAt = std::max<size_t>(64, pictures.size() * 2);
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Record(AssetLoader& owner, const std::string& archiveName) {
    std::vector<std::string>& opened = owner.loadedAssetBundle;
    if (std::find(opened.begin(), opened.end(), archiveName) == opened.end()) {
        opened.push_back(archiveName);
    }
}

// The archive, open; a missing or broken archive file is reported with the asset that was asked for.
Platform::Archive& OpenFor(const std::string& archiveName, const std::string& assetName) {
    try {
        return AssetBundleManager::LoadAssetBundle(archiveName);
    } catch (const AssetBundleError& error) {
        throw AssetBundleError(std::string(error.what()) + ",asset=" + assetName);
    }
}

}  // namespace

std::shared_ptr<Platform::Sprite> LayerPictures::Load(AssetLoader& loader, const AssetLoader::Ids& ids) {
    return Load(loader, loader.AssetBundleName(ids), loader.AssetName(ids));
}

std::shared_ptr<Platform::Sprite> LayerPictures::Load(AssetLoader& owner, const std::string& archiveName,
                                                      const std::string& assetName) {
    // Recorded before the cache is asked, so a loader that is served from the cache lists the
    // archive too.
    Record(owner, archiveName);
    // The archive is opened even for a cached picture, because only its serial tells whether that
    // picture belongs to the current opening.
    const uint64_t serial = OpenFor(archiveName, assetName).Serial();
    Cache& cache = TheCache();
    Key key{archiveName, assetName};
    if (const auto found = cache.pictures.find(key); found != cache.pictures.end()) {
        if (found->second.archiveSerial == serial) {
            // The lock takes a share, so the picture cannot expire between the test and the
            // return.
            if (std::shared_ptr<Platform::Sprite> shown = found->second.sprite.lock()) {
                return shown;
            }
        }
    }
    std::shared_ptr<Platform::SpriteAsset> asset =
        AssetBundleManager::LoadAsset<Platform::SpriteAsset>(archiveName, assetName);
    std::shared_ptr<Platform::Sprite> sprite = Platform::SpriteFromAsset(*asset);
    // Must come before the two insertions: a sweep between them would erase the new address for
    // want of a picture entry.
    cache.SweepExpired();
    cache.keyOf[sprite.get()] = key;
    // Replaces an expired entry or one from an earlier opening. The key is moved from here, so the
    // address line has to come first.
    cache.pictures.insert_or_assign(std::move(key), PictureEntry{serial, sprite, asset});
    return sprite;
}

Platform::TemplateData LayerPictures::LoadTemplate(AssetLoader& owner, const std::string& archiveName,
                                                   const std::string& assetName) {
    Record(owner, archiveName);
    const uint64_t serial = OpenFor(archiveName, assetName).Serial();
    Cache& cache = TheCache();
    Key key{archiveName, assetName};
    if (const auto found = cache.templates.find(key);
        found != cache.templates.end() && found->second.archiveSerial == serial) {
        return found->second.data;
    }
    const std::shared_ptr<Platform::TemplateAsset> asset =
        AssetBundleManager::LoadAsset<Platform::TemplateAsset>(archiveName, assetName);
    Platform::TemplateData data = Platform::TemplateData::Parse(asset->json, archiveName + "/" + assetName);
    cache.templates.insert_or_assign(std::move(key), TemplateEntry{serial, data});
    return data;
}

bool LayerPictures::IsLoaded(const std::string& archiveName, const std::string& assetName) {
    const Cache& cache = TheCache();
    const auto found = cache.pictures.find({archiveName, assetName});
    // No archive is opened and no serial compared, so a picture from an earlier opening counts as
    // long as something holds it.
    return found != cache.pictures.end() && !found->second.sprite.expired();
}

void LayerPictures::ClearImages(Platform::GameObject& object, bool release) {
    for (Platform::Image* image : object.GetComponentsInChildren<Platform::Image>(true)) {
        // Moved out, not copied: a share left in the image would raise the count that Release
        // tests to 2 and keep the picture from being released.
        std::shared_ptr<Platform::Sprite> picture = std::move(image->sprite);
        image->sprite = nullptr;
        if (release) {
            Release(picture);
        }
    }
}

void LayerPictures::Release(std::shared_ptr<Platform::Sprite>& picture) {
    if (!picture) {
        return;
    }
    Cache& cache = TheCache();
    // A picture that did not come through Load has no key here; it only loses this one share.
    const auto key = cache.keyOf.find(picture.get());
    // Still shown by another control (the same picture on two layers): it stays.
    if (key != cache.keyOf.end() && picture.use_count() == 1) {
        // In the test below, neither side ordering before the other means both share one owner, so
        // it is the same picture. Comparing this way takes no extra share.
        const auto entry = cache.pictures.find(key->second);
        // The entry may hold a newer picture of the same name, from a reopened archive.
        if (entry != cache.pictures.end() && !entry->second.sprite.owner_before(picture) &&
            !picture.owner_before(entry->second.sprite)) {
            if (std::shared_ptr<Platform::SpriteAsset> asset = entry->second.asset.lock()) {
                asset->Release();
            }
            // Erased together with the asset's release, so the next Load decodes the picture
            // again.
            cache.pictures.erase(entry);
        }
        // The address goes even when the entry belongs to a newer picture, since this picture ends
        // with the reset below.
        cache.keyOf.erase(key);
    }
    picture.reset();
}

void LayerPictures::Reset() {
    // Pictures on screen live on through their controls but are no longer known here, so loading
    // one again decodes a second copy.
    Cache& cache = TheCache();
    cache.pictures.clear();
    cache.keyOf.clear();
    cache.templates.clear();
    cache.sweepAt = 64;
}

}  // namespace Quenbrook::NovelEngine
