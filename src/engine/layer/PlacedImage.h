// The image control of a picture layer: one picture at its own size, tinted white with an alpha.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {
class GameObject;
class Image;
}  // namespace Quenbrook::Platform

namespace Quenbrook::NovelEngine::PlacedImage {

// Shows `picture` on the object's image control (added when missing) at the picture's size, coloured
// white with `alpha` and passing pointer input through. The picture shown before is released unless it is
// the same or still shown elsewhere.
Platform::Image& Show(Platform::GameObject& layer, std::shared_ptr<Platform::Sprite> picture, float alpha);

}  // namespace Quenbrook::NovelEngine::PlacedImage
