// Cut-in layers.
#include "engine/layer/Cutin.h"

#include "engine/layer/LayerLine.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/LayerPictures.h"
#include "engine/layer/PlacedImage.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

// Turns a cut-in request into an image layer: the picture is loaded through the singleton loader,
// any old layer at the index is removed, and a fresh one gets the picture, alpha and placement.
// Restore drives the same path from a script line and then records the line on the new layer. The
// layer registry needs a drawing surface before either is used.
std::shared_ptr<Platform::Sprite> Cutin::LoadImage(const std::string& id) {
    return LayerPictures::Load(I(), {id});
}

Platform::GameObject* Cutin::LoadLayer(float layerCode, const std::string& imgCode,
                                       Platform::Vector3 position, float alpha) {
    LayerManager::CheckIndex(layerCode);
    // Loaded before the old layer goes, so a missing picture leaves it, and the same picture stays decoded.
    std::shared_ptr<Platform::Sprite> picture = LoadImage(imgCode);
    LayerManager::Remove(layerCode);
    Platform::GameObject* layer = LayerManager::Get<Platform::Image>(LayerItem::CUTIN, layerCode);
    PlacedImage::Show(*layer, std::move(picture), alpha);
    Platform::RectTransform& layout = layer->Transform();
    layout.anchoredPosition = {position.x, position.y};
    layout.localScale = {1, 1, 1};
    return layer;
}

void Cutin::Restore(const ScriptLine& line) {
    LayerLine::RequireElements(line, 5);
    // Layer number 5 in the line gives index 305.
    const float layer = Layer::CHARACTER + float(ParseInt(line[1]));
    const Platform::Vector3 position{float(ParseInt(line[3])), float(ParseInt(line[4])), 1};
    LoadLayer(layer, line[2], position, 1);
    // Recorded last, because LoadLayer makes the layer anew with empty records.
    LayerManager::SetData(layer, LayerLine::Joined(line));
}

}  // namespace Quenbrook::NovelEngine
