// The viewer's taps and arrows.
#include "screens/menu/gallery/GalleryThumbnailController.h"

#include "app/SceneManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"

namespace {

// Makes the viewer answer taps on its panel and its two arrows. A press stores startPos and the
// release measures its distance from there, which tells a tap from a drag. A tap loads the gallery
// scene, while the arrows only pass a direction to the view, which decides whether to move.
// Initialize throws when the panel or an arrow is missing.
Quenbrook::Platform::GameObject& Required(Quenbrook::Platform::GameObject* object, const char* name) {
    if (!object) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
    }
    return *object;
}

}  // namespace

void GalleryThumbnailController::Initialize() {
    Quenbrook::Platform::GameObject& panel = Required(Find("BasePanel"), "BasePanel");
    auto* trigger = panel.GetComponent<Quenbrook::Platform::EventTrigger>();
    // A trigger already on the panel is used as it is; a second one is not added.
    if (!trigger) {
        trigger = &panel.AddComponent<Quenbrook::Platform::EventTrigger>();
    }
    using Quenbrook::Platform::EventTriggerType;
    using Quenbrook::Platform::PointerEventData;
    trigger->AddListener(EventTriggerType::PointerDown,
                         [this](PointerEventData& data) { OnDownClick(data); });
    trigger->AddListener(EventTriggerType::PointerUp, [this](PointerEventData& data) { OnUpClick(data); });
    const std::pair<const char*, void (GalleryThumbnailController::*)()> arrows[] = {
        {"LeftAnnounce", &GalleryThumbnailController::OnLightButtonClick},
        {"RightAnnounce", &GalleryThumbnailController::OnRightButtonClick},
    };
    for (const auto& [name, action] : arrows) {
        auto* button = Required(Find(name), name).GetComponent<Quenbrook::Platform::Button>();
        if (!button) {
            throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
        }
        // The member pointer is copied into the listener, because the arrows table ends with this
        // method.
        button->onClick.AddListener([this, action = action] { (this->*action)(); });
    }
}

void GalleryThumbnailController::OnDownClick(Quenbrook::Platform::PointerEventData& data) {
    startPos = data.position;
}

void GalleryThumbnailController::OnUpClick(Quenbrook::Platform::PointerEventData& data) {
    endPos = data.position;
    // A move of (24, 32) is exactly 40 long and still a tap; (30, 40) is 50 and is not. A release
    // counted as a second click is ignored.
    if (data.clickCount <= 1 && (endPos - startPos).Length() <= TAP_DISTANCE) {
        Quenbrook::SceneManager::fromScene = "GalleryThumbnail";
        // GalleryModel is left untouched, so the gallery reopens with the character and page it
        // kept.
        Quenbrook::SceneManager::LoadScene("Gallery", Quenbrook::LoadMode::Single);
    }
}

void GalleryThumbnailController::OnLightButtonClick() {
    if (view) {
        view->moveObject(Quenbrook::SlideDirection::Right);
    }
}

void GalleryThumbnailController::OnRightButtonClick() {
    if (view) {
        view->moveObject(Quenbrook::SlideDirection::Left);
    }
}
