// The image control: a sprite (or a solid colour), tinted, simple, nine-sliced or filled.
#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace Quenbrook::Platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic, public ILayoutElement {
  public:
    std::shared_ptr<Sprite> sprite;          // null: a solid rect in `color`
    std::shared_ptr<Sprite> overrideSprite;  // drawn instead of `sprite` when set (button state pictures)
    ImageType type = ImageType::Simple;
    bool fillCenter = true;  // sliced: draw the centre piece
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;    // 0: fill from the left (bottom), 1: from the right (top)
    float fillAmount = 1;  // filled: the shown fraction, 0..1
    bool preserveAspect = false;

    // The sprite drawn now (overrideSprite, else sprite).
    const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rect to the sprite's size in pixels (no change without a sprite).
    void SetNativeSize();

    void Draw(UiDrawContext& context) override;
    float PreferredSize(Axis axis) override;

  protected:
    size_t Fingerprint() const override;

  private:
    void DrawFilled(UiDrawContext& context, const ScreenQuad& quad, Color tint);
    Rect AspectFitted(Rect rect) const;
};

}  // namespace Quenbrook::Platform
