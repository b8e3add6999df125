// A sprite: a region of a texture plus nine-slice borders.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace Quenbrook::Platform {

// Nine-slice borders in texture pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // region of the texture in pixels, from its top-left corner (x right, y down)
    SpriteBorder border;
    std::string name;

    float Width() const { return rect.width; }
    float Height() const { return rect.height; }

    // A sprite over the whole texture; the name defaults to the texture's.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteBorder border = {},
                                          std::string name = {}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = {0, 0, float(texture->Width()), float(texture->Height())};
        sprite->name = name.empty() ? texture->Name() : std::move(name);
        sprite->texture = std::move(texture);
        sprite->border = border;
        return sprite;
    }
};

}  // namespace Quenbrook::Platform
