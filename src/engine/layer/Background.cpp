// The background layer.
#include "engine/layer/Background.h"

#include "engine/command/CommandTag.h"
#include "engine/layer/LayerLine.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/PlacedImage.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

// Turns a recorded script line into the background that should be on screen. Restore decides
// between showing and removing, LoadLayer fetches the picture and places it, and LoadImage does
// the loading through LayerPictures.
std::shared_ptr<Platform::Sprite> Background::LoadImage(const std::string& id) {
    return LayerPictures::Load(I(), {id});
}

Platform::GameObject* Background::LoadLayer(const std::string& id, float alpha) {
    // Loading comes before the layer is touched; this order is what keeps the old background when
    // the load throws.
    std::shared_ptr<Platform::Sprite> picture = LoadImage(id);
    Platform::GameObject* layer =
        LayerManager::Get<Platform::Image>(LayerItem::BACKGROUND, Layer::BACKGROUND);
    PlacedImage::Show(*layer, std::move(picture), alpha);
    // Top-left corner on the surface's top-left corner.
    Platform::RectTransform& layout = layer->Transform();
    layout.anchorMin = layout.anchorMax = {0, 1};
    layout.pivot = {0.5f, 0.5f};
    // The pivot is the centre, so the offset is half the size: 1280 x 720 gives (640, -360).
    layout.anchoredPosition = {layout.sizeDelta.x / 2, -layout.sizeDelta.y / 2};
    return layer;
}

void Background::Restore(const ScriptLine& line) {
    if (!line.empty() && line[0] == CommandTag::BGSHOW) {
        LayerLine::RequireElements(line, 2);
        LoadLayer(line[1], 1);
    } else {
        LayerManager::Remove(Layer::BACKGROUND);
    }
    LayerManager::UpdateSort();
}

}  // namespace Quenbrook::NovelEngine
