// Turns a sprite asset from an archive into a drawable sprite: the picture decoded, its borders kept.
#pragma once

#include <memory>

#include "platform/archive/ArchiveAssets.h"
#include "platform/render/Sprite.h"

namespace Quenbrook::Platform {

// Decodes the asset's picture into a texture named after the asset. Throws std::runtime_error naming
// the asset when the bytes are no picture or the asset was released.
std::shared_ptr<Sprite> SpriteFromAsset(const SpriteAsset& asset);

}  // namespace Quenbrook::Platform
