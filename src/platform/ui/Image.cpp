// Image drawing: simple, sliced (nine-slice with the canvas scale on borders) and filled.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

// Draws a sprite, or a plain rectangle when there is none, in the control's tint. Draw takes the
// screen quad and the final colour once, leaves early when nothing would be seen, then picks one
// path: material, filled, solid, nine-slice or plain sprite. Drawing and sizing both go through
// ActiveSprite, so an override picture changes the preferred size as well as the look. Fingerprint
// covers the fields that choose the path, so that the layout phase notices a change to them.
void Image::SetNativeSize() {
    const std::shared_ptr<Sprite>& shown = ActiveSprite();
    if (!shown) {
        return;
    }
    RectTransform& t = Transform();
    // With both anchors at one point, sizeDelta is the size itself rather than a difference from
    // the parent's size.
    t.anchorMax = t.anchorMin;
    t.sizeDelta = {shown->Width(), shown->Height()};
    Redraw::Mark();
}

float Image::PreferredSize(Axis axis) {
    const std::shared_ptr<Sprite>& shown = ActiveSprite();
    if (!shown) {
        return 0;
    }
    return axis == Axis::Horizontal ? shown->Width() : shown->Height();
}

Rect Image::AspectFitted(Rect rect) const {
    const std::shared_ptr<Sprite>& shown = ActiveSprite();
    // The height checks also keep the two divisions below from dividing by zero.
    if (!preserveAspect || !shown || shown->Height() <= 0 || rect.height <= 0) {
        return rect;
    }
    const float spriteAspect = shown->Width() / shown->Height();
    // A 200x100 sprite has aspect 2. In a 300x100 rect (3) the width shrinks to 200 and x moves by
    // 50; in a 100x100 rect (1) the height shrinks to 50 and y moves by 25.
    if (rect.width / rect.height > spriteAspect) {
        const float width = rect.height * spriteAspect;
        return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
    }
    const float height = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

void Image::Draw(UiDrawContext& context) {
    const ScreenQuad quad = Quad();
    const Color tint = DrawColor(context);
    if (tint.a <= 0 || quad.rect.width <= 0 || quad.rect.height <= 0) {
        return;
    }
    Renderer& renderer = context.renderer;
    if (material) {
        renderer.DrawMaterial(*material, quad.rect, tint);
        return;
    }
    const std::shared_ptr<Sprite>& shown = ActiveSprite();
    // Tested before the missing sprite, so a solid colour can be filled partly too.
    if (type == ImageType::Filled) {
        DrawFilled(context, quad, tint);
    } else if (!shown) {
        renderer.FillRect(quad.rect, tint);
    } else if (type == ImageType::Sliced && shown->border.Any()) {
        renderer.DrawNineSlice(*shown, quad.rect, tint, quad.scale, fillCenter);
    } else {
        renderer.DrawSprite(*shown, AspectFitted(quad.rect), tint, quad.rotationDegrees);
    }
}

void Image::DrawFilled(UiDrawContext& context, const ScreenQuad& quad, Color tint) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) {
        return;
    }
    Rect dest = quad.rect;
    const std::shared_ptr<Sprite>& shown = ActiveSprite();
    Rect source = shown ? shown->rect : Rect{};
    if (fillMethod == FillMethod::Horizontal) {
        // Destination and source lose the same fraction, so the picture is cropped, not squeezed.
        // At 0.25, a 200 wide rect loses 150 and a 64 wide source loses 48.
        const float cut = dest.width * (1 - amount);
        const float sourceCut = source.width * (1 - amount);
        if (fillOrigin == 0) {
            dest.width -= cut;
            source.width -= sourceCut;
        } else {
            dest.x += cut;
            dest.width -= cut;
            source.x += sourceCut;
            source.width -= sourceCut;
        }
    } else {
        const float cut = dest.height * (1 - amount);
        const float sourceCut = source.height * (1 - amount);
        dest.height -= cut;
        source.height -= sourceCut;
        if (fillOrigin == 0) {
            source.y += sourceCut;  // texture rows run downwards: keep the bottom rows
        } else {
            // Screen y grows upwards, so filling from the top lifts the lower edge while the
            // source keeps its first rows.
            dest.y += cut;
        }
    }
    if (shown && shown->texture) {
        context.renderer.DrawTexture(*shown->texture, source, dest, tint);
    } else {
        context.renderer.FillRect(dest, tint);
    }
}

size_t Image::Fingerprint() const {
    size_t seed = Graphic::Fingerprint();
    // Sprites count by address: assigning another one is noticed, editing the same one in place is
    // not.
    seed = Mix(seed, reinterpret_cast<size_t>(sprite.get()));
    seed = Mix(seed, reinterpret_cast<size_t>(overrideSprite.get()));
    seed =
        Mix(seed, size_t(type) * 7 + size_t(fillCenter) * 3 + size_t(fillMethod) * 11 + size_t(fillOrigin));
    seed = Mix(seed, fillAmount);
    return Mix(seed, size_t(preserveAspect));
}

}  // namespace Quenbrook::Platform
