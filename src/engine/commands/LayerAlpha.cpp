// Alpha and colour of layer pictures by object id.
#include "engine/commands/LayerAlpha.h"

#include "platform/object/GameObject.h"
#include "platform/object/IGraphicColor.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command::LayerAlpha {

namespace {

// Reads and changes the alpha and colour of the graphics under an object that is resolved from its
// id on each call. Set reaches every graphic below the object, while the other accessors share
// this lookup and touch a single image. Id 0 means no object and is answered without a lookup.
Platform::Image* FirstImage(uint64_t objectId) {
    Platform::GameObject* object = objectId == 0 ? nullptr : Platform::GameObject::FromId(objectId);
    return object == nullptr ? nullptr : object->GetComponentInChildren<Platform::Image>(true);
}

}  // namespace

uint64_t IdOf(const Platform::GameObject* object) {
    return object == nullptr ? 0 : object->Id();
}

void Set(uint64_t objectId, float alpha) {
    Platform::GameObject* object = objectId == 0 ? nullptr : Platform::GameObject::FromId(objectId);
    if (object == nullptr) {
        return;
    }
    for (Platform::IGraphicColor* graphic : object->GetComponentsInChildren<Platform::IGraphicColor>(true)) {
        Platform::Color color = graphic->GetColor();
        // A graphic that already has this alpha gets no SetColor call, which matters as fades call
        // this on every step.
        if (color.a != alpha) {
            color.a = alpha;
            graphic->SetColor(color);
        }
    }
}

float First(uint64_t objectId, float fallback) {
    const Platform::Image* image = FirstImage(objectId);
    return image == nullptr ? fallback : image->color.a;
}

std::optional<Platform::Color> FirstColor(uint64_t objectId) {
    const Platform::Image* image = FirstImage(objectId);
    // The explicit optional is needed because nullopt and a plain colour have no common type for
    // the conditional.
    return image == nullptr ? std::nullopt : std::optional<Platform::Color>(image->color);
}

void SetFirstColor(uint64_t objectId, Platform::Color color) {
    // Does nothing when the object is gone or has no image.
    if (Platform::Image* image = FirstImage(objectId)) {
        image->SetColor(color);
    }
}

}  // namespace Quenbrook::NovelEngine::Command::LayerAlpha
