// The option screen in the whole game, headless: opened over a stand-in home screen (its back button is
// a localized picture, so a language change shows on it) or over the scenario's place, with the real scene
// file, archives, audio manager and save files in a temporary data folder.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Dialog.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/ScreenClasses.h"
#include "app/localization/Localization.h"
#include "assets/Application.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/DialogProbe.h"
#include "screens/menu/option/OptionController.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/option/OptionView.h"
#include "screens/menu/option/TextSpeedSample.h"
#include "startup/GameInstall.h"
#include "startup/ScreenTables.h"

namespace Quenbrook::Testing {

// The home screen's part in these tests: one localized picture, and a count of its language switches.
class StandInHomeView : public ViewBase {
  public:
    StandInHomeView() {
        SetViewItems({ViewItem("HomeBack", ViewAssetType::Button, "ui/common", "BackButton", true)});
    }
    void OnInitView(LanguageCode lang) override { shownIn.push_back(lang); }
    static inline std::vector<LanguageCode> shownIn;
};

class StandInHomeController : public ControllerBase<NullModel, StandInHomeView> {};

class OptionScreenTest : public ScreenTest {
  protected:
    static constexpr const char* HOME_SCENE = R"({"objects": [
        {"name": "MainScript", "components": [{"type": "SceneMain"}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [960, 540]}],
         "children": [
            {"name": "Background", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
             "components": [{"type": "Image", "sprite": "background/b01/b01"}]},
            {"name": "HomeBack", "anchoredPosition": [390, 230], "sizeDelta": [140, 60],
             "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";

    void SetUp() override {
        ScreenTest::SetUp();
        InstallGame();
        tables_.Install();
        StandInHomeView::shownIn.clear();
        OptionModel::fromHome = false;
        SceneManager::fromScene = "";
        Application::debugLanguage = LanguageCode::Japanese;  // the device's language
    }
    void TearDown() override {
        Application::debugLanguage.reset();
        ScreenTest::TearDown();
        ScreenClasses::Install(GameModelClasses(), GameViewClasses(), GameControllerClasses());
    }

    // The game on the stand-in home screen, then the option screen over it as the home screen opens it.
    void OpenFromHome() {
        OpenHome();
        OpenOptionFromHome();
    }
    void OpenHome() {
        Platform::SceneLoader::RegisterScene("Home", Platform::TemplateData::Parse(HOME_SCENE, "Home.json"));
        Open("Home");
    }
    void OpenOptionFromHome() {
        OptionModel::fromHome = true;
        OpenOption();
    }
    // The game on the first scene with music playing, then the option screen as the scenario screen opens it.
    void OpenDuringPlay(const std::string& music = "1") {
        Open();
        AudioManager::PlayBGM(music, true, 0);
        OptionModel::fromHome = false;
        SceneManager::fromScene = "ScenarioMain";
        OpenOption();
    }
    void OpenOption() {
        SceneManager::LoadScene(OptionController::SCENE_NAME, false, Platform::LoadMode::Additive);
        Frames(3);
        ASSERT_NE(OptionScene(), nullptr);
    }
    // Back button, then the fade out and in around the unload.
    void Close() {
        Press("BackButton");
        WaitForFade();
    }
    void WaitForFade() { Advance(2 * SceneManager::FADE_TIME + 0.2); }

    static Platform::Scene* OptionScene() {
        Platform::Scene* scene = Platform::SceneLoader::GetSceneByName(OptionController::SCENE_NAME);
        return scene && scene->IsLoaded() ? scene : nullptr;
    }
    static OptionController& Controller() {
        return *dynamic_cast<OptionController*>(
            SceneManager::GetSceneMain(OptionController::SCENE_NAME)->controller());
    }
    static OptionView& View() {
        return *dynamic_cast<OptionView*>(SceneManager::GetSceneMain("Option")->view);
    }
    static Platform::GameObject& Object(const std::string& name) {
        Platform::GameObject* object = View().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    static Platform::Button& ButtonOf(const std::string& name) {
        return *Object(name).GetComponent<Platform::Button>();
    }
    static Platform::Slider& SliderOf(const std::string& name) { return View().SliderNamed(name); }
    static void Press(const std::string& name) { ButtonOf(name).Press(); }
    // The picture an image shows now (a button's state picture when it has one).
    static std::string Picture(const std::string& name) {
        Platform::Image* image = Object(name).GetComponent<Platform::Image>();
        const auto& sprite = image->ActiveSprite();
        return sprite ? sprite->name : "";
    }
    static std::string HomePicture() {
        Platform::Scene* home = Platform::SceneLoader::GetSceneByName("Home");
        const auto& sprite =
            home->FindObject("Canvas/HomeBack")->GetComponent<Platform::Image>()->ActiveSprite();
        return sprite ? sprite->name : "";
    }

    // The open dialog's message and the texts of its buttons; empty when none is open.
    static std::string DialogMessage() { return DialogProbe::Message(Controller().OpenDialog()); }
    static std::vector<std::string> DialogButtons() {
        return DialogProbe::Buttons(Controller().OpenDialog());
    }
    // Presses the open dialog's button with that text.
    static void PressDialogButton(const std::string& text) {
        UI::Dialog* dialog = Controller().OpenDialog();
        ASSERT_NE(dialog, nullptr);
        DialogProbe::Press(dialog, text);
    }
    static std::string UiText(const std::string& key, LanguageCode lang) {
        return Localization::GetText(key, lang);
    }

    static std::filesystem::path GlobalFile() {
        return NovelEngine::UserDataManager::GetFullPath(NovelEngine::UserDataManager::globalFileName);
    }

  private:
    // The game's screen classes and the stand-in home screen's.
    struct Tables {
        std::vector<ModelClass> models;
        std::vector<ViewClass> views;
        std::vector<ControllerClass> controllers;
        void Install() {
            models.assign(GameModelClasses().begin(), GameModelClasses().end());
            views.assign(GameViewClasses().begin(), GameViewClasses().end());
            std::erase_if(models, [](const ModelClass& row) { return row.name == "HomeModel"; });
            std::erase_if(views, [](const ViewClass& row) { return row.name == "HomeView"; });
            views.push_back({"HomeView", AddView<StandInHomeView>});
            controllers.assign(GameControllerClasses().begin(), GameControllerClasses().end());
            std::erase_if(controllers,
                          [](const ControllerClass& row) { return row.name == "HomeController"; });
            controllers.push_back({"HomeController", MakeController<StandInHomeController>});
            ScreenClasses::Install(models, views, controllers);
        }
    };
    Tables tables_;
};

}  // namespace Quenbrook::Testing
