// The background layer: one picture at its own size with its top-left corner on the surface's.
#pragma once

#include <memory>
#include <string>

#include "app/object/SingletonObject.h"
#include "assets/loaders/PictureLoaders.h"
#include "engine/ScriptLine.h"
#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

class Background : public Object::SingletonObject<BackgroundImpl> {
  public:
    // Shows background `id` on Layer::BACKGROUND (the layer object is kept, its picture replaced) in
    // white with `alpha`. A missing picture raises the loader's error and leaves the layer as it was.
    static Platform::GameObject* LoadLayer(const std::string& id, float alpha);
    static std::shared_ptr<Platform::Sprite> LoadImage(const std::string& id);
    // "背景表示" line: shows its background; any other line removes the background. Then re-sorts.
    static void Restore(const ScriptLine& line);
};

}  // namespace Quenbrook::NovelEngine
