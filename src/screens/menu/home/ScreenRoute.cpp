// Going to another screen by name, and the hub screens' message dialogs.
#include "screens/menu/home/ScreenRoute.h"

#include "app/ControllerBase.h"
#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "screens/menu/home/HomeText.h"

// Controls how a hub screen is left. Open refuses while Busy, checks that the scene exists, and
// only then runs `prepare` and hands over to the scene manager. Busy joins leaving_ with the open
// dialog, so a message from ShowMessage also holds back Open until it is closed.
bool ScreenRoute::Open(const std::string& sceneName, bool fade, Quenbrook::Platform::LoadMode mode,
                       const std::function<void()>& prepare) {
    using Quenbrook::Platform::SceneLoader;
    if (Busy()) {
        return false;
    }
    if (!SceneLoader::Exists(sceneName)) {
        DebugUtil::LogError("scene not found. name = " + sceneName);
        ShowMessage(Home::ID_SCREEN_FAILED, Quenbrook::LocalizeText::ID_ERROR);
        return false;
    }
    if (mode == Quenbrook::Platform::LoadMode::Additive) {
        const Quenbrook::Platform::Scene* open = SceneLoader::GetSceneByName(sceneName);
        if (open && open->IsLoaded()) {
            return false;
        }
    } else {
        // Set before `prepare` and the load, so a further Open during either is refused. Nothing
        // in this class sets it back; an additive load leaves it false because this screen stays.
        leaving_ = true;
    }
    // Runs after the last refusal, so an ignored Open leaves the next screen's model untouched.
    if (prepare) {
        prepare();
    }
    Quenbrook::SceneManager::LoadScene(sceneName, fade, mode);
    return true;
}

void ScreenRoute::BindButton(const Quenbrook::ControllerCore& controller, const std::string& objectName,
                             std::function<void()> action) {
    Quenbrook::Platform::GameObject* object = controller.Find(objectName);
    auto* button = object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = " + objectName);
    }
    button->onClick.AddListener(std::move(action));
}

void ScreenRoute::ShowMessage(const std::string& messageId, const std::string& titleId, bool plain) {
    // The look is set on each call because dialog_ is reused; otherwise a plain message would
    // carry its look over to the next one.
    dialog_.SetLook(plain ? ScreenDialog::Look::Plain : ScreenDialog::Look::Game);
    dialog_.ShowKeys(messageId, titleId, {{Quenbrook::LocalizeText::ID_CLOSE, nullptr}});
}

Quenbrook::UI::Dialog* ScreenRoute::OpenDialog() const {
    return dialog_.Open();
}

bool ScreenRoute::Busy() const {
    return leaving_ || OpenDialog() != nullptr;
}
