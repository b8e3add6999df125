// Showing one picture on a layer's image control.
#include "engine/layer/PlacedImage.h"

#include "engine/layer/LayerPictures.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::PlacedImage {

// Puts a picture on a layer's image control and hands the replaced one to LayerPictures for
// release. The new sprite is set before the old is released and before SetNativeSize, which takes
// its size from the current sprite.
Platform::Image& Show(Platform::GameObject& layer, std::shared_ptr<Platform::Sprite> picture, float alpha) {
    Platform::Image* image = layer.GetComponent<Platform::Image>();
    if (image == nullptr) {
        image = &layer.AddComponent<Platform::Image>();
    }
    std::shared_ptr<Platform::Sprite> shownBefore = std::move(image->sprite);
    image->sprite = std::move(picture);
    // Showing the same sprite again must not release it while it is on screen.
    if (shownBefore != image->sprite) {
        LayerPictures::Release(shownBefore);
    }
    image->SetNativeSize();
    image->color = {1, 1, 1, alpha};
    image->raycastTarget = false;
    return *image;
}

}  // namespace Quenbrook::NovelEngine::PlacedImage
