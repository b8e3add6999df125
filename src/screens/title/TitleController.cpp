// The title screen's taps.
#include "screens/title/TitleController.h"

#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "app/localization/Terms.h"
#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "assets/download/AssetDownloadManager.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"
#include "screens/title/ScreenButtons.h"
#include "screens/title/StartScenes.h"

namespace {

using Quenbrook::Platform::GameObject;

// Turns taps on the title into a change of scene. Initialize binds the handlers and Start reports
// damaged save data; the two tap handlers then share one guard, leaving_ and the open dialog, and
// both leave through StartScenes::Load. NextScene picks the target anew at each tap from the save
// file and the accepted terms.
GameObject& Required(const Quenbrook::ControllerCore& controller, const std::string& name) {
    GameObject* object = controller.Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}

}  // namespace

void TitleController::Initialize() {
    using namespace Quenbrook::Platform;
    for (const char* name : {"Background", "TitleLogo"}) {
        GameObject& object = Required(*this, name);
        EventTrigger* trigger = object.GetComponent<EventTrigger>();
        // A trigger already on the object is reused, so listeners it has are kept.
        if (!trigger) {
            trigger = &object.AddComponent<EventTrigger>();
        }
        // The tap acts on release. The listeners here hold a plain pointer to the controller, so
        // they must not be called after it is gone.
        trigger->AddListener(EventTriggerType::PointerUp, [this](PointerEventData&) { OnClickEvent(); });
    }
    Text* version = Required(*this, "Version").GetComponent<Text>();
    if (!version) {
        throw Quenbrook::ScriptDataException("not found Text component in Version");
    }
    version->SetText("Version " + std::string(AppConfig::version));
    ScreenButtons::Bind(*this, "DataTransferButton", [this] { OnAccountConnect(); });
}

void TitleController::Start() {
    ShowDamagedSaveNotice();
}

std::string TitleController::NextScene() {
    // The file is checked first, as without it no language has been saved in which the terms could
    // be shown. A first start therefore goes to the language choice, which leads on to the terms
    // itself; a start with a saved file but terms not accepted goes straight to them.
    if (!Quenbrook::NovelEngine::UserDataManager::ExistsGlobal()) {
        return StartScenes::LANGUAGE_SELECT;
    }
    return Quenbrook::Terms::IsConfirm(Quenbrook::Terms::Today()) ? StartScenes::DOWNLOAD : StartScenes::EULA;
}

void TitleController::OnClickEvent() {
    if (leaving_ || dialog_.Open()) {
        return;
    }
    // Both are released before the load is tried, so they are gone even if the scene turns out to
    // be missing and the title stays.
    Quenbrook::Net::AssetDownloadManager::Destroy();
    Quenbrook::AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
    leaving_ = StartScenes::Load(NextScene(), dialog_);
}

void TitleController::OnAccountConnect() {
    if (leaving_ || dialog_.Open()) {
        return;
    }
    // Unlike the tap on the picture, this way leaves downloads and open archives as they are.
    leaving_ = StartScenes::Load(StartScenes::ACCOUNT_CONNECT, dialog_);
}

void TitleController::ShowDamagedSaveNotice() {
    if (Quenbrook::NovelEngine::UserDataManager::TakeDamagedFiles().empty()) {
        return;
    }
    // The button has no action and only closes the notice; until then the guard in both tap
    // handlers ignores taps.
    dialog_.ShowKeys(ID_SAVEDATA_DAMAGED, Quenbrook::LocalizeText::ID_ERROR,
                     {{Quenbrook::LocalizeText::ID_DONE, nullptr}});
}
