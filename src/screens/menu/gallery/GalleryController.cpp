// The gallery's buttons.
#include "screens/menu/gallery/GalleryController.h"

#include "app/SceneManager.h"
#include "audio/AudioManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

// Binds the gallery's buttons and turns their taps into strip moves, a change of character or a
// return to the screen before. Arrows and tabs are passed on to GalleryView, which does the work.
// The back button instead clears the shared GalleryModel state and loads a scene.
void GalleryController::Initialize() {
    // Kept here rather than read at the tap: a back that fails (the screen is missing) must lead to the
    // same screen when it is tapped again.
    backToHome_ = GalleryModel::fromHome;
    Bind("BackButton", [this] { OnClickBackBtn(); });
    Bind("LeftAnnounce", [this] { OnLightButtonClick(); });
    Bind("RightAnnounce", [this] { OnRightButtonClick(); });
    // The tab names come from the view, so binding cannot go on without it, whereas the handlers
    // below merely do nothing.
    if (!view) {
        throw Quenbrook::GeneralException("GalleryController needs its view, GalleryView");
    }
    const std::vector<std::string> tabs = view->btnNames;
    for (size_t i = 0; i < tabs.size(); ++i) {
        const std::string name = tabs[i];
        // A tab's place gives its character: index 0 is character 1.
        const int charId = int(i) + 1;
        Bind(name, [this, name, charId] { OnCharButtonClick(name, charId); });
    }
}

void GalleryController::Bind(const std::string& objectName, std::function<void()> action) {
    Quenbrook::Platform::GameObject* object = Find(objectName);
    auto* button = object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = " + objectName);
    }
    button->onClick.AddListener(std::move(action));
}

void GalleryController::OnClickBackBtn() {
    Quenbrook::AudioManager::StopBGM(0);
    // Calling an empty std::function would throw, so the hand-over is skipped when none is
    // installed.
    if (GalleryModel::characterHomeCharId) {
        GalleryModel::characterHomeCharId(GalleryModel::charId);
    }
    GalleryModel::fromHome = false;
    GalleryModel::pageId = 0;
    Quenbrook::SceneManager::LoadScene(backToHome_ ? HOME_SCENE : CHARACTER_HOME_SCENE,
                                       Quenbrook::LoadMode::Single);
}

void GalleryController::OnLightButtonClick() {
    if (view) {
        // The direction is the strip's own: it slides right to bring in the page on its left.
        view->moveObject(Quenbrook::SlideDirection::Right);
    }
}

void GalleryController::OnRightButtonClick() {
    if (view) {
        view->moveObject(Quenbrook::SlideDirection::Left);
    }
}

void GalleryController::OnCharButtonClick(const std::string& name, int charId) {
    // Reset here because ChangePanel rebuilds the strip at its first page but leaves pageId alone.
    GalleryModel::pageId = 0;
    if (view) {
        view->ChangePanel(name, charId);
    }
}
