// The pictures the layers show: decoded once per archive opening and asset, shared while they are shown,
// and released with the last layer that shows them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetLoader.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TemplateData.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

class LayerPictures {
  public:
    // The picture of `ids` through the loader's rules; the archive is recorded with the loader so that
    // unloading the loader closes it. A missing archive or asset raises AssetBundleError naming both.
    static std::shared_ptr<Platform::Sprite> Load(AssetLoader& loader, const AssetLoader::Ids& ids);
    // The picture `assetName` of the archive `archiveName`, recorded with `owner` like Load.
    static std::shared_ptr<Platform::Sprite> Load(AssetLoader& owner, const std::string& archiveName,
                                                  const std::string& assetName);
    // The template `assetName` of the archive `archiveName` (parsed once per archive opening), recorded
    // with `owner`.
    static Platform::TemplateData LoadTemplate(AssetLoader& owner, const std::string& archiveName,
                                               const std::string& assetName);

    // Whether the picture is decoded and shown somewhere.
    static bool IsLoaded(const std::string& archiveName, const std::string& assetName);

    // Clears the picture of every image control of `object` and its children; with `release`, each picture
    // that nothing else shows any more is released (its asset and decoded texture freed).
    static void ClearImages(Platform::GameObject& object, bool release);
    // Drops one shown picture: when it was the last holder, the picture is released. `picture` is reset.
    static void Release(std::shared_ptr<Platform::Sprite>& picture);

    // Forgets every picture and template (tests).
    static void Reset();
};

}  // namespace Quenbrook::NovelEngine
