// The alpha and colour of a layer's pictures, reached through the layer object's id each time, so that a
// fade running over several frames never holds a scene object that the screen may have removed.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine::Command::LayerAlpha {

// The id to keep for `object`; 0 for none.
uint64_t IdOf(const Platform::GameObject* object);
// Sets the alpha of every image and text control of the object and its children, keeping their colours.
// Nothing when the object is gone.
void Set(uint64_t objectId, float alpha);
// The alpha of the first image control of the object or its children; `fallback` when there is none.
float First(uint64_t objectId, float fallback = 1);
// The colour of the first image control (sheets are one image); none when there is none.
std::optional<Platform::Color> FirstColor(uint64_t objectId);
void SetFirstColor(uint64_t objectId, Platform::Color color);

}  // namespace Quenbrook::NovelEngine::Command::LayerAlpha
