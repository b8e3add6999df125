// Confirming the language of a first start.
#include "screens/title/LanguageSelectController.h"

#include <exception>

#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/title/ScreenButtons.h"
#include "screens/title/StartScenes.h"

using Quenbrook::LanguageCode;

// Lets the player settle the text language and turns the answer into saved settings. A click on
// the button reaches OnSubmit, which asks for confirmation in a dialog; its yes button runs OnOK,
// which stores the main and second language in UserData::global, saves them and moves on to the
// terms. The selection itself stays in the view and is read from there at both steps.
void LanguageSelectController::Initialize() {
    Quenbrook::Platform::GameObject* submit = Find("Submit");
    Quenbrook::Platform::Button* button =
        submit ? submit->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = Submit");
    }
    button->onClick.AddListener([this] { OnSubmit(); });
}

LanguageCode LanguageSelectController::SubLanguageFor(LanguageCode main) {
    return main == LanguageCode::Japanese ? LanguageCode::English : LanguageCode::Japanese;
}

void LanguageSelectController::OnSubmit() {
    // leaving_ takes the result of the scene load, so after a scene that could not be opened the
    // button works again, while a second click during the change or under the open dialog does
    // nothing.
    if (leaving_ || dialog_.Open()) {
        return;
    }
    using Quenbrook::Localization;
    using Quenbrook::LocalizeText;
    const LanguageCode lang = view->SelectedLanguage();
    // The language is passed to each lookup because UserData::global does not hold the choice
    // until OnOK has run.
    dialog_.ShowTexts(Localization::GetText(LanguageSelect::ID_CONFIRM, lang),
                      Localization::GetText(LocalizeText::ID_CONFIRM, lang),
                      {{Localization::GetText(LocalizeText::ID_NO, lang), nullptr},
                       {Localization::GetText(LocalizeText::ID_YES, lang), [this] { OnOK(); }}});
}

void LanguageSelectController::OnOK() {
    const LanguageCode main = view->SelectedLanguage();
    const LanguageCode sub = SubLanguageFor(main);
    UserData::SetDefaultLanguage(static_cast<int>(main));
    auto& global = UserData::global;
    global.mainLanguage = static_cast<int>(main);
    global.subLanguage = static_cast<int>(sub);
    // Text starts in the main language: choosing Spanish gives main Spanish, second Japanese and
    // current Spanish.
    global.currentLanguage = global.mainLanguage;
    try {
        Quenbrook::NovelEngine::UserDataManager::SaveGlobal(global);
    } catch (const std::exception& error) {
        // The languages stay in use for this run; without the file the next start asks again.
        Quenbrook::Platform::Log::Error(std::string("the languages were not saved : ") + error.what());
    }
    leaving_ = StartScenes::Load(StartScenes::EULA, dialog_);
}
