// Cut-in layers: a picture at its own size at a given position, on a script layer.
#pragma once

#include <memory>
#include <string>

#include "app/object/SingletonObject.h"
#include "assets/loaders/PictureLoaders.h"
#include "engine/ScriptLine.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

class Cutin : public Object::SingletonObject<CutinImpl> {
  public:
    // Replaces the layer at `layerCode` (a layer index) by cut-in `imgCode` at anchored position
    // (position.x, position.y), scale 1, white with `alpha`.
    static Platform::GameObject* LoadLayer(float layerCode, const std::string& imgCode,
                                           Platform::Vector3 position, float alpha);
    static std::shared_ptr<Platform::Sprite> LoadImage(const std::string& id);
    // "カットイン表示" line (layer, code, x, y, …): shows it on Layer::CHARACTER + layer and records the
    // line.
    static void Restore(const ScriptLine& line);
};

}  // namespace Quenbrook::NovelEngine
