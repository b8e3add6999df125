// The still layer: one picture of a character's still, centred.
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

class Steel : public Object::SingletonObject<SteelImpl> {
  public:
    // Shows still `steelId` of character `charId` on Layer::STEEL in white with `alpha`.
    static Platform::GameObject* LoadLayer(int charId, const std::string& steelId, float alpha);
    static std::shared_ptr<Platform::Sprite> LoadImage(int charId, const std::string& steelId);
    // "スチル表示" line: shows its still; any other line removes the still. Then re-sorts.
    static void Restore(const ScriptLine& line);
};

}  // namespace Quenbrook::NovelEngine
