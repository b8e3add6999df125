// The still layer.
#include "engine/layer/Steel.h"

#include "engine/command/CommandTag.h"
#include "engine/layer/LayerLine.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/PlacedImage.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

// Shows or removes the single still on Layer::STEEL. Restore decides from the script line,
// LoadLayer places the picture and LoadImage fetches it by character and still id.
std::shared_ptr<Platform::Sprite> Steel::LoadImage(int charId, const std::string& steelId) {
    return LayerPictures::Load(I(), {std::to_string(charId), steelId});
}

Platform::GameObject* Steel::LoadLayer(int charId, const std::string& steelId, float alpha) {
    // Loaded before the layer is touched, so a failure here leaves the current still as it was.
    std::shared_ptr<Platform::Sprite> picture = LoadImage(charId, steelId);
    Platform::GameObject* layer = LayerManager::Get<Platform::Image>(LayerItem::STEEL, Layer::STEEL);
    PlacedImage::Show(*layer, std::move(picture), alpha);
    Platform::RectTransform& layout = layer->Transform();
    // Anchors and pivot at one half with a zero offset put the picture's middle on its parent's
    // middle.
    layout.anchorMin = layout.anchorMax = layout.pivot = {0.5f, 0.5f};
    layout.anchoredPosition = {0, 0};
    return layer;
}

void Steel::Restore(const ScriptLine& line) {
    // An empty record also takes the removing branch, which clears a still that the rebuilt screen
    // should not show.
    if (!line.empty() && line[0] == CommandTag::STEELSHOW) {
        LayerLine::RequireElements(line, 3);
        LoadLayer(ParseInt(line[1]), line[2], 1);
    } else {
        LayerManager::Remove(Layer::STEEL);
    }
    LayerManager::UpdateSort();
}

}  // namespace Quenbrook::NovelEngine
