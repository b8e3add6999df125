// The home screen's buttons.
#include "screens/menu/home/HomeController.h"

#include "app/localization/LocalizeText.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/system/Preferences.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/home/HomeText.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/scenario/main/ScenarioMainModel.h"

namespace {

using Quenbrook::Platform::LoadMode;

}  // namespace

// Ties each button name to its handler through a lambda holding `this`. The handlers leave by
// route_, and those whose target screen needs starting values pass Open a function that sets that
// screen's static model fields, instead of setting them beforehand.
void HomeController::Start() {
    ScreenRoute::BindButton(*this, "ConfigButton", [this] { OnConfigButtonClick(); });
    ScreenRoute::BindButton(*this, "AccountButton", [this] { OnAccountButtonClick(); });
    ScreenRoute::BindButton(*this, "StoryButton", [this] { OnStoryButtonClick(); });
    ScreenRoute::BindButton(*this, "LoadButton", [this] { OnLoadButtonClick(); });
    ScreenRoute::BindButton(*this, "ContinueButton", [this] { OnContinueButtonClick(); });
    ScreenRoute::BindButton(*this, "GalleryButton", [this] { OnGalleryButtonClick(); });
    ScreenRoute::BindButton(*this, "PrologueButton", [this] { OnPrologueButtonClick(); });
}

// Additive keeps the home screen loaded beneath the options; the Single routes replace it.
void HomeController::OnConfigButtonClick() {
    route_.Open("Option", true, LoadMode::Additive, [] { OptionModel::fromHome = true; });
}

void HomeController::OnAccountButtonClick() {
    route_.Open("AccountConnect", true, LoadMode::Single);
}

void HomeController::OnStoryButtonClick() {
    // Checked here because the prologue test below may show a dialog instead of calling Open.
    if (route_.Busy()) {
        return;
    }
    if (!HomeModel::IsPrologueComplete()) {
        route_.ShowMessage(Home::ID_NO_READ_PROLOGUE, Quenbrook::LocalizeText::ID_CONFIRM, true);
        return;
    }
    route_.Open("CharacterSelect", true, LoadMode::Single);
}

void HomeController::OnLoadButtonClick() {
    // Both fields are set together, so a mode left from an earlier visit can't carry over.
    route_.Open("SaveLoad", true, LoadMode::Single, [] {
        SaveLoadModel::fromHome = true;
        SaveLoadModel::mode = SaveLoadModel::modeLoad;
    });
}

void HomeController::OnContinueButtonClick() {
    const int latest = UserData::game.latestCharId;
    const auto* slot = UserData::game.character.Find(latest);
    // A new game holds an empty slot for every character: one that never started a chapter has nothing
    // to resume (chapter 0 does not exist).
    if (!slot || slot->storyId < 1 || slot->scenarioId < 1) {
        Quenbrook::Platform::Log::Info("no lastScenario");
        route_.Open("CharacterSelect", true, LoadMode::Single);
        return;
    }
    // `latest` is copied, but `slot` is a pointer whose fields are read only when the function
    // runs, so the character's entry must stay in place until then.
    route_.Open("ScenarioMain", true, LoadMode::Single, [latest, slot] {
        ScenarioMainModel::charId = latest;
        ScenarioMainModel::storyId = slot->storyId;
        ScenarioMainModel::scenarioId = slot->scenarioId;
        ScenarioMainModel::scenarioLine = slot->line;
    });
}

void HomeController::OnGalleryButtonClick() {
    route_.Open("Gallery", true, LoadMode::Single, [] {
        GalleryModel::fromHome = true;
        const int saved = Quenbrook::Platform::Preferences::GetInt(LAST_SAVED_CHAR_ID, 0);
        // A missing preference reads as 0 through the default, so it and a stored 0 both become
        // character 1; a stored 3 stays 3.
        GalleryModel::charId = saved == 0 ? 1 : saved;
    });
}

void HomeController::OnPrologueButtonClick() {
    // SetPrologue takes the place of the four fields that continuing a chapter fills in one by
    // one.
    route_.Open("ScenarioMain", true, LoadMode::Single, [] { ScenarioMainModel::SetPrologue(); });
}

void HomeController::OnHelpButtonClick() {
    // Needs no setup function, since no model value is passed to the help screen.
    route_.Open("Help", false, LoadMode::Additive);
}
