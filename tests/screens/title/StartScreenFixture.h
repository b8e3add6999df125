// The start screens on the built demo content, played with scripted touches on a stepped clock. A test may
// point the game at a loopback asset server of its own: the content folder is then a copy of links to the
// built one, with a settings file naming the server.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/ui/Dialog.h"
#include "assets/AppConfig.h"
#include "assets/Application.h"
#include "assets/AssetBundleManager.h"
#include "data/BuildSettings.h"
#include "platform/engine/InputBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "support/ServerArchives.h"

namespace Quenbrook::Testing {

class StartScreenTest : public ScreenTest {
  protected:
    using GameObject = Platform::GameObject;

    void SetUp() override {
        ScreenTest::SetUp();
        options.input = &input;
        ResetState();
    }
    void TearDown() override {
        session.reset();
        Platform::HttpClient::Reset();
        ResetState();
        ScreenTest::TearDown();
        BuildSettings::Reload();
    }
    static void ResetState() {
        Application::debugLanguage.reset();
        Application::debugNetwork.reset();
        Application::debugDateTime.reset();
        SceneManager::toScene.clear();
        SceneManager::fromScene.clear();
        ScenarioMainModel::debug = false;
        ScenarioMainModel::debugScript.clear();
        Platform::Preferences::Reload();
    }

    // The game's content with "settings.json" holding `settings` (a JSON object) beside the packaged data.
    void UseSettings(const std::string& settings) {
        const std::filesystem::path built = std::filesystem::path(QB_BUILD_DIR) / "content";
        const std::filesystem::path content = temp.Path() / "content";
        std::filesystem::create_directories(content / "packaged");
        for (const auto& entry : std::filesystem::directory_iterator(built / "packaged")) {
            std::filesystem::create_directory_symlink(entry.path(),
                                                      content / "packaged" / entry.path().filename());
        }
        for (const char* folder : {"server", "web", "icon"}) {
            if (std::filesystem::exists(built / folder)) {
                std::filesystem::create_directory_symlink(built / folder, content / folder);
            }
        }
        std::ofstream(content / "packaged" / "settings.json") << settings;
        options.content = content;
        Platform::Paths::SetPackagedDataPath(content / "packaged");
        BuildSettings::Reload();
    }
    // The asset server at `baseUrl` (ending in a slash).
    void UseAssetServer(const std::string& baseUrl) {
        UseSettings("{\"assetBaseUrl\": \"" + baseUrl + "\"}");
    }

    // What a complete download leaves in the archive folder: every archive of the asset server and its list.
    void CopyServerArchives() const { Testing::CopyServerArchives(ArchiveFolder(), true); }
    std::filesystem::path ArchiveFolder() const { return temp.Path() / "data" / "AssetBundles"; }
    static std::filesystem::path ServerFolder() { return ServerArchiveFolder(); }

    // A scene of one empty object, standing in for a screen this build does not have.
    static void RegisterStub(const std::string& scene) {
        Platform::SceneLoader::RegisterScene(
            scene, Platform::TemplateData::Parse(std::string_view(R"({"objects": [{"name": "Stub"}]})"),
                                                 "scenes/" + scene + ".json"));
    }
    static bool Loaded(const std::string& scene) {
        Platform::Scene* found = Platform::SceneLoader::GetSceneByName(scene);
        return found && found->IsLoaded();
    }
    static GameObject* Object(const std::string& scene, const std::string& path) {
        Platform::Scene* found = Platform::SceneLoader::GetSceneByName(scene);
        return found ? found->FindObject(path) : nullptr;
    }
    // The controller of a loaded screen, as its class.
    template <class T>
    static T& Controller(const std::string& scene) {
        SceneMain* main = SceneManager::GetSceneMain(scene);
        EXPECT_NE(main, nullptr) << scene;
        T* controller = main ? dynamic_cast<T*>(main->controller()) : nullptr;
        if (!controller) {
            throw std::logic_error("no controller of " + scene);
        }
        return *controller;
    }

    // Steps frames until `done` holds, at most `seconds` of game time; transfers answer meanwhile on the
    // server's thread, so real time is given to them too.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < int(seconds / FRAME); ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
    // A scene change with the fade: to black, the load, back to clear, the new screen started.
    void WaitForSceneChange() { Advance(2 * SceneManager::FADE_TIME + 0.2); }

    // A touch that goes down and up at the centre of the object, one frame each.
    void Tap(GameObject& object) {
        const Platform::Vector2 at = object.Transform().WorldRect().center();
        input.PushPointer(Platform::InputEventType::PointerDown, at, 0, true);
        Frames(1);
        input.PushPointer(Platform::InputEventType::PointerUp, at, 0, true);
        Frames(1);
    }
    void Tap(const std::string& scene, const std::string& path) {
        GameObject* object = Object(scene, path);
        ASSERT_NE(object, nullptr) << scene << " " << path;
        Tap(*object);
    }

    // The texts of an open dialog, and a tap on its button `index`.
    static std::string TextOf(const Platform::Ref<GameObject>& part) {
        GameObject* object = part.Get();
        return object ? object->GetComponent<Platform::Text>()->text : "";
    }
    static std::string ButtonText(const UI::Dialog& dialog, size_t index) {
        return dialog.button.at(index).Get()->Find("Text")->GetComponent<Platform::Text>()->text;
    }
    void TapDialogButton(const UI::Dialog& dialog, size_t index) {
        ASSERT_LT(index, dialog.button.size());
        Tap(*dialog.button[index].Get());
    }

    Platform::ScriptedInputBackend input;
};

}  // namespace Quenbrook::Testing
