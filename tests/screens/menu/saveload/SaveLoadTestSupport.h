// The save and load screen in the whole game, headless on the demo content: opened from a stand-in home
// screen or over a chapter on the scenario screen through its menu buttons, with the save files in a
// temporary data folder and the clock of the slots' dates fixed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Dialog.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/SceneObjectUtil.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/Application.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/system/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/menu/DialogProbe.h"
#include "screens/menu/saveload/SaveLoad.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/menu/saveload/SaveLoadView.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {

class SaveLoadTest : public ScenarioScreenTest {
  protected:
    using GameData = NovelEngine::Data::GameData;
    using UserDataManager = NovelEngine::UserDataManager;

    static constexpr Platform::DateTime NOW{2024, 3, 9, 21, 5, 42, 250};

    void SetUp() override {
        ScenarioScreenTest::SetUp();
        language = LanguageCode::English;
        ResetModel();
        Application::debugDateTime = NOW;
    }
    void TearDown() override {
        Application::debugDateTime.reset();
        ResetModel();
        ScenarioScreenTest::TearDown();
    }
    static void ResetModel() {
        SaveLoadModel::mode = SaveLoadModel::modeLoad;
        SaveLoadModel::fromHome = false;
        SaveLoadModel::context = nullptr;
    }

    // The game on a stand-in home screen in `language` (with `beforeStart` run once the save storage is
    // in place), then the screen in load mode as the home screen opens it.
    void OpenFromHome() {
        RegisterStub("Home");
        Open("Home");
        SetLanguage(language);
        UserData::global.userName = heroine;
        if (beforeStart) {
            beforeStart();
        }
        SaveLoadModel::fromHome = true;
        SaveLoadModel::mode = SaveLoadModel::modeLoad;
        SceneManager::LoadScene("SaveLoad", false, Platform::LoadMode::Single);
        Frames(3);
        ASSERT_TRUE(Loaded("SaveLoad"));
    }
    // Chapter 1-1-1 waiting at text line `line` (with `beforeStart` run before it starts), then the scenario
    // menu's save or load button, through the fade, until the screen takes taps.
    void OpenOverChapter(int mode, int line = 3) {
        OpenChapter(1, 1, 1);
        ASSERT_TRUE(UntilPlaying());
        ASSERT_TRUE(UntilWaiting());
        ReadTo(line);
        OpenOverPlay(mode);
    }
    // The scenario menu's save or load button over the chapter that is playing.
    void OpenOverPlay(int mode) {
        Press(mode == SaveLoadModel::modeSave ? "SaveButton" : "LoadButton");
        ASSERT_TRUE(StepUntil([this] { return Loaded("SaveLoad"); }, 2));
        WaitForFade();
    }
    // Taps on until the text line `line` waits.
    void ReadTo(int line) {
        while (NovelManager::CurrentCommand()->commandLine < line) {
            Tap();
            ASSERT_TRUE(UntilWaiting());
        }
    }
    void WaitForFade() { Advance(2 * SceneManager::FADE_TIME + 0.2); }
    // Past a page move of the strip.
    void WaitForMove() { Advance(SaveLoadView::MOVE_SECONDS + 0.1); }

    // A slot record of a fresh game with character `charId` at (storyId, scenarioId, line).
    static GameData Record(int charId, int storyId, int scenarioId, int line) {
        GameData game;
        UserData::InitializeGame(game);
        game.latestCharId = charId;
        auto& character = game.Character(charId);
        character.storyId = storyId;
        character.scenarioId = scenarioId;
        character.line = line;
        return game;
    }
    static void WriteSlot(int slot, const GameData& game) { UserDataManager::SaveGame(slot, game); }
    static std::filesystem::path SlotFile(int slot) {
        return UserDataManager::GetFullPath(UserDataManager::GameFileName(slot));
    }

    static SaveLoadView& ScreenView() {
        return *dynamic_cast<SaveLoadView*>(SceneManager::GetSceneMain("SaveLoad")->view);
    }
    static GameObject* ScreenObject(const std::string& name) {
        Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("SaveLoad");
        return scene && scene->IsLoaded() ? SceneObjectUtil::Find(*scene, name) : nullptr;
    }
    static GameObject& SlotButton(int slot) {
        char name[16];
        std::snprintf(name, sizeof name, "save%02d", slot);
        GameObject* button = ScreenObject(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    static GameObject& SlotChild(int slot, const char* child) { return *SlotButton(slot).Find(child); }
    static std::string SlotText(int slot, const char* child) {
        return SlotChild(slot, child).GetComponent<Platform::Text>()->text.str();
    }
    static bool SlotShows(int slot, const char* child) { return SlotChild(slot, child).ActiveInHierarchy(); }
    static void TapSlot(int slot) { SlotButton(slot).GetComponent<Platform::Button>()->Press(); }
    static void PressScreenButton(const std::string& name) {
        GameObject* object = ScreenObject(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Platform::Button>()->Press();
    }
    static float StripX() { return ScreenObject(SaveLoadView::STRIP)->Transform().anchoredPosition.x; }
    // Which page dot is lit (from 0), -1 when none is.
    static int LitDot() {
        const auto& dots = ScreenView().pagerList;
        for (size_t i = 0; i < dots.size(); ++i) {
            if (dots[i].Get()->sprite == ScreenView().onImage) {
                return int(i);
            }
        }
        return -1;
    }

    // The open dialog's message and the texts of its buttons; empty when none is open.
    static std::string DialogMessage() { return DialogProbe::Message(ScreenView().OpenDialog()); }
    static std::vector<std::string> DialogButtons() {
        return DialogProbe::Buttons(ScreenView().OpenDialog());
    }
    // Presses the open dialog's button with that text.
    static void PressDialogButton(const std::string& text) {
        UI::Dialog* dialog = ScreenView().OpenDialog();
        ASSERT_NE(dialog, nullptr);
        DialogProbe::Press(dialog, text);
    }
    static std::string Ui(const std::string& key, LanguageCode lang = LanguageCode::English) {
        return Localization::GetText(key, lang);
    }
};

}  // namespace Quenbrook::Testing
