// The chapter select screen's buttons and the scenes unloaded over it.
#include "screens/menu/chapterselect/ChapterSelectController.h"

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"

// Wires the chapter select buttons to the view and follows scene unloading. Initialize binds the
// buttons and subscribes; the page buttons ask the view to slide, and the back button hands the
// character on and loads the home scene. The subscription's handler captures this object, so it is
// dropped when this screen's scene unloads or, failing that, on destruction.
ChapterSelectController::~ChapterSelectController() {
    StopWatching();
}

void ChapterSelectController::Initialize() {
    if (!view) {
        throw Quenbrook::GeneralException("ChapterSelectController needs its view, ChapterSelectView");
    }
    Bind("BackButton", [this] { OnBackButtonClick(); });
    // The id is stored before the page buttons are looked up, so the destructor can still release
    // the subscription if a missing button throws below.
    unloadSubscription_ = Quenbrook::Platform::SceneLoader::sceneUnloaded.Subscribe(
        [this](void*, const Quenbrook::Platform::SceneEventArgs& args) {
            if (args.scene) {
                OnUnloadScene(*args.scene);
            }
        });
    // Both objects must exist even in free mode, where they are only hidden.
    for (const char* name : {"leftButton", "rightButton"}) {
        Quenbrook::Platform::GameObject* object = Find(name);
        if (!object) {
            throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
        }
        object->SetActive(!ChapterSelectModel::isFree);
    }
    if (!ChapterSelectModel::isFree) {
        Bind("leftButton", [this] { OnLeftButtonClick(); });
        Bind("rightButton", [this] { OnRightButtonClick(); });
    }
}

void ChapterSelectController::Bind(const std::string& objectName, std::function<void()> action) {
    Quenbrook::Platform::GameObject* object = Find(objectName);
    // A missing object and an object without a Button end in the same error.
    auto* button = object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = " + objectName);
    }
    button->onClick.AddListener(std::move(action));
}

void ChapterSelectController::OnBackButtonClick() {
    if (leaving_) {
        return;
    }
    if (!Quenbrook::Platform::SceneLoader::Exists(CHARACTER_HOME_SCENE)) {
        DebugUtil::LogError(std::string("scene not found. name = ") + CHARACTER_HOME_SCENE);
        return;
    }
    // Set only once the scene is known to exist: a failed attempt leaves the button usable, while
    // further taps during the load are ignored.
    leaving_ = true;
    // These statics outlive the scene change, so the page is reset and the character passed on
    // before the load is requested.
    ChapterSelectView::keepX = 0;
    CharacterHomeModel::charId = ChapterSelectModel::charId;
    Quenbrook::SceneManager::LoadScene(CHARACTER_HOME_SCENE, Quenbrook::LoadMode::Single);
}

void ChapterSelectController::OnLeftButtonClick() {
    if (view) {
        // The slide runs opposite to the button's side: moving right brings in the previous page.
        view->moveObject(Quenbrook::SlideDirection::Right);
    }
}

void ChapterSelectController::OnRightButtonClick() {
    if (view) {
        view->moveObject(Quenbrook::SlideDirection::Left);
    }
}

void ChapterSelectController::OnUnloadScene(Quenbrook::Platform::Scene& unloaded) {
    if (unloaded.name() == ChapterSelectView::SHARE_SCENE) {
        if (view) {
            view->isSwipe = true;
            view->SubscribeSwipe();  // the share dialog's start cleared the swipe handlers
        }
    } else if (unloaded.name() == SCENE_NAME) {
        StopWatching();
    }
}

void ChapterSelectController::StopWatching() {
    if (unloadSubscription_ != 0) {
        Quenbrook::Platform::SceneLoader::sceneUnloaded.Unsubscribe(unloadSubscription_);
        // Zero means no subscription, so a second call, as from the destructor after the scene
        // unloaded, does nothing.
        unloadSubscription_ = 0;
    }
}
