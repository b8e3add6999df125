// Colour sheets: a tinted white picture stretched over the whole surface, on a script layer.
#pragma once

#include "engine/ScriptLine.h"
#include "platform/core/Math.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

class Sheet {
  public:
    // Replaces the layer at `layerId` (a layer index) by a sheet of `colour`.
    static Platform::GameObject* LoadLayer(float layerId, Platform::Color colour);
    // "シート表示" line (layer, "r/g/b/a", …): shows it on Layer::CHARACTER + layer and records the line.
    static void Restore(const ScriptLine& line);
};

}  // namespace Quenbrook::NovelEngine
