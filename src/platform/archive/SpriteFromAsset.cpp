// Decoding sprite assets into textures.
#include "platform/archive/SpriteFromAsset.h"

#include <stdexcept>

#include "platform/render/Texture.h"

namespace Quenbrook::Platform {

// Refuses a released asset before touching its bytes, then decodes them into a texture and passes
// it on with the asset's border and name.
std::shared_ptr<Sprite> SpriteFromAsset(const SpriteAsset& asset) {
    if (asset.released) {
        throw std::runtime_error("sprite " + asset.name + " was released");
    }
    return Sprite::Create(Texture::FromImageBytes(asset.bytes, asset.name), asset.border, asset.name);
}

}  // namespace Quenbrook::Platform
