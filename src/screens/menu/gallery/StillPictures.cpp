// Loading still pictures for the gallery.
#include "screens/menu/gallery/StillPictures.h"

#include <algorithm>

#include "app/object/SingletonObject.h"
#include "assets/loaders/PictureLoaders.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/render/Texture.h"

namespace {

using Quenbrook::AssetLoader;

// The still loader's ids of a full id: the character, then still number and variant ("02_01").
AssetLoader::Ids LoaderIds(const std::string& id) {
    const size_t first = id.find('_');
    if (first == std::string::npos) {
        return {id, ""};
    }
    return {id.substr(0, first), id.substr(first + 1)};
}

}  // namespace

std::shared_ptr<Quenbrook::Platform::Sprite> StillPictures::Load(const std::string& id) {
    AssetLoader& loader = Quenbrook::Object::SingletonObject<Quenbrook::SteelImpl>::Instance();
    const AssetLoader::Ids ids = LoaderIds(id);
    const auto asset = loader.Load<Quenbrook::Platform::SpriteAsset>(ids);
    std::shared_ptr<Quenbrook::Platform::Sprite> sprite = Quenbrook::Platform::SpriteFromAsset(*asset);
    // One archive per variant: keeping them open would hold every still's file while the gallery is shown.
    loader.Unload(ids);
    return sprite;
}

std::shared_ptr<Quenbrook::Platform::Sprite> StillPictures::LoadReduced(const std::string& id, int width,
                                                                        int height) {
    const std::shared_ptr<Quenbrook::Platform::Sprite> full = Load(id);
    const Quenbrook::Platform::Texture& texture = *full->texture;
    auto reduced = Quenbrook::Platform::Texture::Downscaled(texture, std::clamp(width, 1, texture.Width()),
                                                            std::clamp(height, 1, texture.Height()),
                                                            texture.Name() + " (thumbnail)");
    return Quenbrook::Platform::Sprite::Create(std::move(reduced), {}, full->name);
}
