// The interpreter's layer steps: the layers set up when a scenario starts, rebuilt after a skip and
// removed when the scenario screen is left.
#pragma once

#include <vector>

#include "engine/ScriptLine.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

class NovelManager;

class NovelLayers {
  public:
    // At a scenario's start: the layer registry on the screen's surfaces (emptied), the interpreter's
    // built-in restore routines where it has none for a keyword, and its restore and release hooks.
    static void Initialize(NovelManager& manager, const std::vector<Platform::GameObject*>& parentCanvas);
    // Rebuilds the screen from the layer records: background and still, then the characters (with their
    // last update), sheets and cut-ins in index order; then re-sorts.
    static void Restore(NovelManager& manager);
    // Removes every layer and destroys the registry's object.
    static void Release();
};

}  // namespace Quenbrook::NovelEngine
