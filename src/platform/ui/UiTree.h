// The drawing order of the object tree: canvases by sorting order, then tree order; with clip rects.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace Quenbrook::Platform {

class GameObject;
class Graphic;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    int clipIndex = -1;  // index into UiDrawList::clips, -1 for none
};

struct UiDrawList {
    std::vector<UiDrawItem> items;  // bottom-most first
    std::vector<Rect> clips;        // world rects (root pixels)
};

class UiTree {
  public:
    // Collects the active, enabled graphics under `roots` in drawing order: every sorting batch (a root
    // object, or a canvas that sorts on its own) in ascending sorting order, ties in tree order; within a
    // batch parents before children, siblings in order, components in order. Objects without a canvas
    // sort at 0.
    static void Collect(std::span<GameObject* const> roots, UiDrawList& out);
};

}  // namespace Quenbrook::Platform
