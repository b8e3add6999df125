// The interpreter's writes to the message box, the name plate and its background.
#include "engine/NovelControls.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quenbrook::NovelEngine::NovelControls {

// Applies text and colors to controls that may be absent, doing nothing for null; text equal to
// what the control already shows is not set again.
void SetText(Platform::Text* control, std::string text) {
    if (control != nullptr && control->text != text) {
        control->SetText(std::move(text));
    }
}

void SetTextColor(Platform::Text* control, Platform::Color color) {
    if (control != nullptr) {
        control->SetColor(color);
    }
}

void SetImageColor(Platform::Image* control, Platform::Color color) {
    if (control != nullptr) {
        control->SetColor(color);
    }
}

// Null for a missing object as well, so the result can go straight to SetImageColor.
Platform::Image* ImageOf(Platform::GameObject* object) {
    return object == nullptr ? nullptr : object->GetComponent<Platform::Image>();
}

}  // namespace Quenbrook::NovelEngine::NovelControls
