// The option screen's controls, its reset, the way to the name entry and the write when it closes.
#include "screens/menu/option/OptionController.h"

#include <exception>

#include "app/DebugUtil.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "screens/menu/option/OptionText.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::LocalizeText;
using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::Platform::GameObject;

}  // namespace

// Ties the option screen's controls to UserData::global: a change goes into the record at once,
// but this class writes the file only when the player goes back. Back runs WriteSettings,
// PushToCloud and FinishClose in that order, and a failed write stops the chain with a dialog that
// offers to retry or close. OnAdditiveClose then refills the home screen in the main language.
// Busy holds back the buttons while a dialog is open or the screen is closing; the sliders do not
// ask it.
OptionController::OptionController()
    : mainButtons{{"MainLangJpnButton", LanguageCode::Japanese},
                  {"MainLangEngButton", LanguageCode::English},
                  {"MainLangSpaButton", LanguageCode::Spanish}},
      subButtons{{"SubLangJpnButton", LanguageCode::Japanese},
                 {"SubLangEngButton", LanguageCode::English},
                 {"SubLangSpaButton", LanguageCode::Spanish}} {
}

void OptionController::Initialize() {
    GameObject& canvasObject = view->ObjectNamed(MAIN_CANVAS);
    auto* canvas = canvasObject.GetComponent<Quenbrook::Platform::Canvas>();
    if (!canvas) {
        throw Quenbrook::GeneralException("not found Canvas component in " + canvasObject.Path());
    }
    canvas->sortingOrder = CANVAS_SORTING_ORDER;

    BindSlider(OptionView::BGM_SLIDER, &OptionController::OnBGMSliderChange);
    BindSlider(OptionView::SE_SLIDER, &OptionController::OnSESliderChange);
    BindSlider(OptionView::TEXT_SPEED_SLIDER, &OptionController::OnTextSpeedSliderChange);
    for (const auto& [name, language] : mainButtons) {
        // The init-capture copies the language, since C++17 does not let a lambda capture a
        // structured binding by name.
        BindButton(name, [this, lang = language] { OnMainButtonClick(lang); });
    }
    for (const auto& [name, language] : subButtons) {
        BindButton(name, [this, lang = language] { OnSubButtonClick(lang); });
    }
    BindButton("InitializeButton", [this] { OnClickInitializeButton(); });
    BindButton("UserNameChgButton", [this] { OnUserNameChgButton(); });
    BindButton("BackButton", [this] { OnClickBackButton(); });
    // The subscription is kept so that OnAdditiveClose can remove exactly this handler.
    unloadSubscription_ = unloadHandler.Subscribe(
        [this](void* sender, const Quenbrook::Platform::EventArgs& e) { OnAdditiveClose(sender, e); });
}

void OptionController::BindButton(const std::string& name, std::function<void()> action) {
    GameObject& object = view->ObjectNamed(name);
    auto* button = object.GetComponent<Quenbrook::Platform::Button>();
    if (!button) {
        throw Quenbrook::GeneralException("not found Button component in " + object.Path());
    }
    button->onClick.AddListener(std::move(action));
}

// Wraps a member function so that one helper serves all three sliders. The listener holds `this`,
// so it must not be called once the controller is gone.
void OptionController::BindSlider(const char* name, void (OptionController::*handler)(float)) {
    view->SliderNamed(name).onValueChanged.AddListener(
        [this, handler](float value) { (this->*handler)(value); });
}

void OptionController::OnBGMSliderChange(float value) {
    // Without a music channel only the sound is skipped; the record still takes the value.
    if (Quenbrook::AudioMultiSource* bgm = Quenbrook::AudioManager::BGM()) {
        bgm->SetVolume(value);
    }
    UserData::global.bgmVolume = value;
}

void OptionController::OnSESliderChange(float value) {
    if (Quenbrook::AudioMultiSource* se = Quenbrook::AudioManager::SE()) {
        se->SetVolume(value);
    }
    UserData::global.seVolume = value;
}

void OptionController::OnTextSpeedSliderChange(float value) {
    UserData::global.textSpeed = OptionModel::StoredTextSpeed(value);
    // The sample gets the converted value from the record, not the raw slider position, so it
    // shows the speed that will be saved.
    view->SetSampleSpeed(static_cast<int>(UserData::global.textSpeed));
}

void OptionController::OnMainButtonClick(LanguageCode language) {
    if (Busy()) {
        return;
    }
    view->ChangeButtonStatus(OptionView::TARGET_MAIN, language);
    // Both languages are stored before the view is filled again, so code that reads the record
    // during InitView finds the new one.
    UserData::global.mainLanguage = static_cast<int>(language);
    UserData::global.currentLanguage = static_cast<int>(language);
    view->InitView(language);
}

void OptionController::OnSubButtonClick(LanguageCode language) {
    if (Busy()) {
        return;
    }
    view->ChangeButtonStatus(OptionView::TARGET_SUB, language);
    UserData::global.subLanguage = static_cast<int>(language);
}

void OptionController::OnClickInitializeButton() {
    if (Busy()) {
        return;
    }
    dialog_.ShowKeys(Option::ID_CONFIRM, LocalizeText::ID_CONFIRM,
                     {{LocalizeText::ID_NO, nullptr}, {LocalizeText::ID_YES, [this] { ResetToDefaults(); }}});
}

void OptionController::ResetToDefaults() {
    // The defaults go to the model and the view, but no file is written here; that waits for Back.
    // The volume handlers come last because they take their values from the record.
    OptionModel::keep = OptionModel::Defaults();
    model->setInitData(OptionModel::keep);
    view->setInitialize(OptionModel::keep);
    // A slider already at its default reports no change: the channels follow the record all the same.
    OnBGMSliderChange(UserData::global.bgmVolume);
    OnSESliderChange(UserData::global.seVolume);
}

void OptionController::OnUserNameChgButton() {
    // A scene found under this name is enough to refuse, whether or not it has finished loading,
    // so the name entry is not laid over itself.
    if (Busy() || Quenbrook::Platform::SceneLoader::GetSceneByName(NAME_SCENE)) {
        return;
    }
    const std::string previous = Quenbrook::SceneManager::fromScene;
    // Must be set before the load, because NameController copies it in Initialize and uses it to
    // decide whether the music goes on. If the load throws, the previous value is put back, as no
    // name entry was opened from here.
    Quenbrook::SceneManager::fromScene = SCENE_NAME;
    try {
        Quenbrook::SceneManager::LoadScene(NAME_SCENE, false, Quenbrook::LoadMode::Additive);
    } catch (const std::exception& error) {
        Quenbrook::SceneManager::fromScene = previous;
        DebugUtil::LogError(std::string("the name entry cannot be opened : ") + error.what());
        dialog_.ShowKeys(Option::ID_NAME_FAILED, LocalizeText::ID_ERROR, {{LocalizeText::ID_CLOSE, nullptr}});
    }
}

void OptionController::OnClickBackButton() {
    if (Busy()) {
        return;
    }
    // On failure the dialog's buttons carry on from here, so the screen must stay open.
    if (!WriteSettings()) {
        return;
    }
    // Comes after the file is written, so a failed local write does not reach the cloud step.
    PushToCloud();
    FinishClose();
}

bool OptionController::WriteSettings() {
    try {
        UserDataManager::SaveGlobal(UserData::global);
        return true;
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the settings were not saved : ") + error.what());
    }
    // Retry takes the whole way through OnClickBackButton, including its Busy check, so it relies
    // on this dialog no longer counting as open when the action runs. Close goes directly to
    // FinishClose: the settings stay in memory, and neither the file nor the cloud copy is tried
    // again.
    dialog_.ShowKeys(Option::ID_SAVE_FAILED, LocalizeText::ID_ERROR,
                     {{LocalizeText::ID_RETRY, [this] { OnClickBackButton(); }},
                      {LocalizeText::ID_CLOSE, [this] { FinishClose(); }}});
    return false;
}

void OptionController::PushToCloud() {
    // The file is written: a cloud copy that fails now is brought up to date by the next upload.
    try {
        UserDataManager::SaveCognito();
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the cloud copy was not updated : ") + error.what());
    }
}

void OptionController::FinishClose() {
    // Set before the unload, so a tap on a button while the screen goes away does nothing.
    closing_ = true;
    // The home music is started only when the option screen was opened from home; otherwise the
    // music is left as it is.
    if (OptionModel::fromHome) {
        Quenbrook::AudioManager::PlayBGM(HOME_MUSIC, true, 0);
    }
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, true);
}

void OptionController::OnAdditiveClose(void* sender, const Quenbrook::Platform::EventArgs& e) {
    (void)sender;
    (void)e;
    // Removed first, so a later unload does not run this handler again.
    unloadHandler.Unsubscribe(unloadSubscription_);
    dialog_.Close();
    SceneMain* home = Quenbrook::SceneManager::GetSceneMain(HOME_SCENE);
    // The option screen can be closed without a home screen beneath it, or with one that has no
    // view; then there is nothing to refill.
    if (!home || !home->view) {
        return;
    }
    // Thrown here, an error would also skip the unloading of the screen's archives.
    try {
        // The main language may have changed while this screen was open, so the home view is
        // filled again with the value now in the record.
        home->view->InitView(MainLanguage());
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the home screen keeps its language : ") + error.what());
    }
}

bool OptionController::Busy() const {
    return closing_ || OpenDialog() != nullptr;
}

LanguageCode OptionController::MainLanguage() const {
    return static_cast<LanguageCode>(UserData::global.mainLanguage);
}
