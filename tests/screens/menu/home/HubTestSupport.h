// The hub screens (home, character select, character home) on the built demo content with the downloaded
// archives in place, played with scripted taps. Screens they lead to that the game does not have yet are
// stand-ins: scenes of one canvas, registered by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Math.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "app/localization/TextAssets.h"
#include "app/ui/Dialog.h"
#include "assets/AppConfig.h"
#include "assets/Application.h"
#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/engine/InputBackend.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/home/HomeModel.h"
#include "screens/menu/home/ScreenRoute.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "support/ServerArchives.h"

namespace Quenbrook::Testing {

class HubTest : public ScreenTest {
  protected:
    using GameObject = Platform::GameObject;

    void SetUp() override {
        ScreenTest::SetUp();
        ResetModels();
        CopyDownloadedArchives();
        options.input = &input;
        Open();
        Math::randomValue = 1.0f;
        Application::debugDateTime = Platform::DateTime{2024, 5, 1, 13, 0, 0, 0};
    }
    void TearDown() override {
        Math::randomValue.reset();
        Application::debugDateTime.reset();
        Text::TextAssets::ResetReader();
        HomeModel::ResetTables();
        ResetModels();
        ScreenTest::TearDown();
    }
    static void ResetModels() {
        CharacterHomeModel::charId = 1;
        CharacterHomeModel::storyId = 1;
        CharacterHomeModel::shareDialogFlg = false;
        ChapterSelectModel::charId = 1;
        ChapterSelectModel::storyId = 1;
        ChapterSelectModel::isFree = false;
        GalleryModel::charId = 0;
        GalleryModel::pageId = 0;
        GalleryModel::fromHome = false;
        GalleryModel::characterHomeCharId = nullptr;
        OptionModel::fromHome = false;
        SaveLoadModel::fromHome = false;
        SaveLoadModel::mode = SaveLoadModel::modeSave;
        ScenarioMainModel::charId = 0;
        ScenarioMainModel::storyId = 1;
        ScenarioMainModel::scenarioId = 1;
        ScenarioMainModel::scenarioLine = 0;
        SceneManager::fromScene.clear();
    }

    // What the download puts in the archive folder: every archive of the asset server.
    void CopyDownloadedArchives() const { CopyServerArchives(temp.Path() / "data" / "AssetBundles", false); }

    // A screen the game does not have yet: one canvas, nothing to start.
    static void StandIn(const std::string& name) {
        Platform::SceneLoader::RegisterScene(
            name,
            Platform::TemplateData::Parse(
                R"({"objects": [{"name": "StandIn", "components": [{"type": "Canvas"}]}]})", name + ".json"));
    }
    // The table `asset` of "data" replaced by `text`; the other tables stay those of the archive.
    static void ReplaceTable(const std::string& asset, std::string text) {
        HomeModel::ResetTables();
        Text::TextAssets::SetReader(
            [asset, text = std::move(text)](const std::string& bundle,
                                            const std::string& name) -> std::optional<std::string> {
                if (bundle == "data" && name == asset) {
                    return text;
                }
                if (!AssetBundleManager::Contains(bundle, name)) {
                    return std::nullopt;
                }
                return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, name)->text;
            });
    }

    static void CompletePrologue() {
        UserData::game.character.GetOrAdd(0, [] { return NovelEngine::Data::CharacterSlotData(0); })
            .Story(1)
            .Scenario(1)
            .status = NovelEngine::Data::ScenarioProgress::COMPLETE;
    }

    // Loads `scene` as the only one without the fade and runs until it is started.
    void Show(const std::string& scene) {
        SceneManager::LoadScene(scene, false, Platform::LoadMode::Single);
        Frames(3);
        ASSERT_TRUE(IsOpen(scene)) << scene;
    }
    // A scene change with the fade: to black, the load, back to clear, the new screen started.
    void WaitForSceneChange() { Advance(2 * SceneManager::FADE_TIME + 0.3); }

    static Platform::Scene* Scene(const std::string& name) {
        return Platform::SceneLoader::GetSceneByName(name);
    }
    static bool IsOpen(const std::string& name) {
        Platform::Scene* scene = Scene(name);
        return scene && scene->IsLoaded();
    }
    static GameObject* Object(const std::string& scene, const std::string& path) {
        return Scene(scene)->FindObject(path);
    }
    template <class T>
    static T& ViewOf(const std::string& scene) {
        return *dynamic_cast<T*>(SceneManager::GetSceneMain(scene)->view);
    }
    template <class T>
    static T& ControllerOf(const std::string& scene) {
        return *dynamic_cast<T*>(SceneManager::GetSceneMain(scene)->controller());
    }
    static std::string Picture(GameObject& object) {
        const auto& sprite = object.GetComponent<Platform::Image>()->ActiveSprite();
        return sprite ? sprite->name : "";
    }

    // A touch that goes down and up on the object's centre, one frame each.
    void Tap(GameObject& object) {
        const Platform::Vector2 at = object.Transform().WorldRect().center();
        input.PushPointer(Platform::InputEventType::PointerDown, at, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, at, 0, true);
        Frames(1);
    }
    void Tap(const std::string& scene, const std::string& path) {
        GameObject* object = Object(scene, path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }

    // The message, title and button texts of the route's open dialog; empty when none is open.
    struct Shown {
        std::string message;
        std::string title;
        std::vector<std::string> buttons;
    };
    static Shown DialogOf(const ScreenRoute& route) {
        Shown shown;
        UI::Dialog* dialog = route.OpenDialog();
        if (!dialog) {
            return shown;
        }
        shown.message = dialog->message.Get()->GetComponent<Platform::Text>()->text.str();
        shown.title = dialog->title.Get()->GetComponent<Platform::Text>()->text.str();
        for (const auto& button : dialog->button) {
            shown.buttons.push_back(button.Get()->Find("Text")->GetComponent<Platform::Text>()->text.str());
        }
        return shown;
    }
    static void PressDialogButton(const ScreenRoute& route, size_t index) {
        UI::Dialog* dialog = route.OpenDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_LT(index, dialog->button.size());
        dialog->button[index].Get()->GetComponent<Platform::Button>()->Press();
    }
    static std::string UiText(const std::string& key) {
        return Localization::GetText(key, static_cast<LanguageCode>(UserData::global.mainLanguage));
    }

    Platform::ScriptedInputBackend input;
};

}  // namespace Quenbrook::Testing
