// Colour sheets.
#include "engine/layer/Sheet.h"

#include <memory>

#include "app/localization/TableText.h"
#include "engine/NovelException.h"
#include "engine/layer/LayerLine.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine {

namespace {

// One white picture serves every sheet; it is not released with the sheets.
const std::shared_ptr<Platform::Sprite>& WhitePicture() {
    // Built on the first call and shared from then on; being white, it takes on exactly the colour
    // each image is tinted with, and one pixel is enough because the layer is stretched.
    static const std::shared_ptr<Platform::Sprite> white =
        Platform::Sprite::Create(Platform::Texture::Solid(1, 1, 0xFFFFFFFFu, "sheet"));
    return white;
}

}  // namespace

Platform::GameObject* Sheet::LoadLayer(float layerId, Platform::Color colour) {
    LayerManager::CheckIndex(layerId);
    LayerManager::GetCanvas(layerId);  // no surface: fail before the old sheet goes
    // Removing first means the sheet starts on a new layer instead of inheriting the old one's
    // picture or records.
    LayerManager::Remove(layerId);
    Platform::GameObject* layer = LayerManager::Get<Platform::Image>(LayerItem::SHEET, layerId);
    layer->Transform().StretchToParent();
    Platform::Image& image = *layer->GetComponent<Platform::Image>();
    image.sprite = WhitePicture();
    image.color = colour;
    return layer;
}

void Sheet::Restore(const ScriptLine& line) {
    LayerLine::RequireElements(line, 3);
    const Text::Row channels = Text::Split(line[2], '/');
    // Extra parts after the fourth are ignored; "1/0/0/0.5" gives a half-transparent red.
    if (channels.size() < 4) {
        throw ScriptDataException("invalid parameters : " + LayerLine::Joined(line));
    }
    const Platform::Color colour{ParseFloat(channels[0]), ParseFloat(channels[1]), ParseFloat(channels[2]),
                                 ParseFloat(channels[3])};
    // Script layers are offsets: layer 2 in the line becomes Layer::CHARACTER + 2.
    const float layer = Layer::CHARACTER + float(ParseInt(line[1]));
    LoadLayer(layer, colour);
    // Recorded after LoadLayer, which removes the old layer; a record written earlier would be
    // lost with it.
    LayerManager::SetData(layer, LayerLine::Joined(line));
}

}  // namespace Quenbrook::NovelEngine
