// Typing, checking, confirming and keeping the heroine's name.
#include "screens/menu/name/NameController.h"

#include <exception>

#include "app/DebugUtil.h"
#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/text/Name.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "screens/menu/name/NameCheck.h"
#include "screens/menu/name/NameText.h"

namespace {

using Quenbrook::LocalizeText;

}  // namespace

// Runs the name entry from the first fill of the field to the unloading of the scene. The field's
// listener keeps setName in step with the typing; the decision button trims and checks it and asks
// for confirmation, and "Yes" leads through OnOK to Finish. The decision button does nothing while
// a dialog is open or once closing_ is set.
void NameController::Initialize() {
    if (!view) {
        throw Quenbrook::GeneralException("NameController needs its view, NameView");
    }
    SetSortingOrder("MainCanvas");
    SetSortingOrder("NameCanvas");
    view->SetPlaceholder(ScreenDialog::Text(Name::ID_INPUT));
    const std::string& stored = UserData::global.userName;
    Quenbrook::Platform::InputField& field = view->NameField();
    field.SetTextWithoutNotify(
        !stored.empty() ? stored
                        : Quenbrook::NovelEngine::Name::GetText(
                              UserData::DEFAULT_NAME,
                              static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage)));
    // The listener is not attached yet and the fill sends no notice, so setName is read back here.
    // Without this, deciding without typing would check an empty name.
    setName = field.text();
    // Decides in Finish whether the music stops; OptionController puts its own scene name there
    // before it loads this screen.
    fromScene = Quenbrook::SceneManager::fromScene;
    field.onValueChanged.AddListener([this](const std::string& text) { setName = text; });

    Quenbrook::Platform::GameObject* decision = Find("DecisionButton");
    auto* button = decision ? decision->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = DecisionButton");
    }
    button->onClick.AddListener([this] { OnDecisionClick(); });
}

void NameController::SetSortingOrder(const char* canvasName) {
    Quenbrook::Platform::GameObject* object = Find(canvasName);
    if (!object) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + canvasName);
    }
    auto* canvas = object->GetComponent<Quenbrook::Platform::Canvas>();
    if (!canvas) {
        throw Quenbrook::GeneralException("not found Canvas component in " + object->Path());
    }
    canvas->sortingOrder = CANVAS_SORTING_ORDER;
}

void NameController::OnDecisionClick() {
    if (closing_ || OpenDialog()) {
        return;
    }
    // The trimmed name replaces setName, so the same text is checked, shown and saved: " Ai "
    // becomes "Ai" and passes with 2 units, while " A " becomes "A" and is too short. The field
    // itself is not rewritten.
    setName = NameCheck::Trimmed(setName);
    switch (NameCheck::Check(setName)) {
        case NameCheck::Problem::TooShort:
        case NameCheck::Problem::TooLong:
            dialog_.Show(ScreenDialog::Text(Name::ID_ERROR), LocalizeText::ID_ERROR,
                         {{LocalizeText::ID_DONE, nullptr}});
            return;
        case NameCheck::Problem::ForbiddenCharacter:
            dialog_.Show(ScreenDialog::Text(Name::ID_FORBIDDEN), LocalizeText::ID_ERROR,
                         {{LocalizeText::ID_DONE, nullptr}});
            return;
        case NameCheck::Problem::None:
            break;
    }
    dialog_.Show(setName + "\n" + ScreenDialog::Text(Name::ID_CONFIRM), LocalizeText::ID_CONFIRM,
                 {{LocalizeText::ID_NO, nullptr}, {LocalizeText::ID_YES, [this] { OnOK(); }}});
}

void NameController::OnOK() {
    // The record is changed before the write because SaveGlobal is given the whole record. It is
    // not rolled back on failure, so "Close" goes on with the new name in memory.
    UserData::global.userName = setName;
    try {
        Quenbrook::NovelEngine::UserDataManager::SaveGlobal(UserData::global);
    } catch (const std::exception& error) {
        DebugUtil::LogError(std::string("the name was not saved : ") + error.what());
        // Retry runs OnOK again with the same setName; Close goes straight to Finish without
        // another write.
        dialog_.Show(
            ScreenDialog::Text(Name::ID_SAVE_FAILED), LocalizeText::ID_ERROR,
            {{LocalizeText::ID_RETRY, [this] { OnOK(); }}, {LocalizeText::ID_CLOSE, [this] { Finish(); }}});
        return;
    }
    Finish();
}

void NameController::Finish() {
    closing_ = true;
    // This is a substring test: a scene name containing "Option" keeps the music, and an empty one
    // stops it.
    if (fromScene.find("Option") == std::string::npos) {
        Quenbrook::AudioManager::StopBGM(0);
    }
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, false);
}
