// Scene changes with fades, the start of a screen, the back key and the menu music rule.
#include "app/SceneManager.h"

#include <array>
#include <memory>
#include <string_view>

#include "app/SceneMain.h"
#include "app/effects/FadeManager.h"
#include "audio/AudioManager.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"

namespace Quenbrook {

namespace {

// Screens that play their own music.
constexpr std::array<std::string_view, 2> OWN_MUSIC_SCREENS = {"ScenarioMain", "GalleryThumbnail"};
// Screens laid over another.
constexpr std::array<std::string_view, 5> OVERLAY_SCREENS = {"SaveLoad", "ScenarioLog", "ShareDialog",
                                                             "Option", "Gallery"};
// Screens without an entry fall back to DEFAULT_MUSIC. The views point at string literals, so they
// stay valid for the whole run.
struct ScreenMusic {
    std::string_view screen;
    std::string_view music;
};
constexpr std::array<ScreenMusic, 2> SCREEN_MUSIC = {{{"Option", "8"}, {"Gallery", "10"}}};
constexpr std::string_view DEFAULT_MUSIC = "12";

template <size_t N>
bool In(const std::array<std::string_view, N>& set, std::string_view name) {
    for (std::string_view entry : set) {
        if (entry == name) {
            return true;
        }
    }
    return false;
}

// Null tells BGMPlay that the screen has no music entry; otherwise the pointer goes into the
// constant table and stays valid.
const ScreenMusic* MusicOf(std::string_view screen) {
    for (const ScreenMusic& entry : SCREEN_MUSIC) {
        if (entry.screen == screen) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void SceneManager::LoadScene(const std::string& sceneName, LoadMode mode) {
    LoadScene(sceneName, true, mode);
}

// With a fade, FadeIn only sets the ramp going, so the music changes while the screen is still
// darkening, and a failing load throws later, out of the fade's handler. Without one, LoadNow runs
// first and an exception from it skips the music change.
void SceneManager::LoadScene(const std::string& sceneName, bool fade, LoadMode mode) {
    if (fade) {
        // Captured by copy, because the handler runs in a later frame, when the caller's string
        // may be gone.
        UI::FadeManager::FadeIn(FADE_TIME, [sceneName, mode] { LoadNow(sceneName, mode, true); });
    } else {
        LoadNow(sceneName, mode, false);
    }
    BGMPlay(sceneName);
}

// A true `fade` means the screen is already black, so both the loaded and the failed path must end
// in Reverse. Subscribing comes before the load request so that a scene arriving during the
// LoadScene call is still caught.
void SceneManager::LoadNow(const std::string& sceneName, LoadMode mode, bool fade) {
    // The handler waits for this load's scene: another load requested in the same frame may come first.
    struct Pending {
        int subscription = 0;
        Platform::Scene* requested = nullptr;  // null until LoadScene returned
    };
    // Shared with the handler, which can outlive this call; the subscription number and the scene
    // are both filled in only after the handler has been installed.
    auto pending = std::make_shared<Pending>();
    pending->subscription = Platform::SceneLoader::sceneLoaded.Subscribe(
        [pending, fade](void*, const Platform::SceneEventArgs& args) {
            // While `requested` is null the event came from within LoadScene and is accepted. A
            // different scene leaves the handler subscribed, waiting for its own.
            if (pending->requested && args.scene != pending->requested) {
                return;
            }
            // The handler serves one load; left subscribed, it could start the same scene again.
            Platform::SceneLoader::sceneLoaded.Unsubscribe(pending->subscription);
            Platform::Scene* scene = args.scene;
            if (!fade) {
                Platform::Routines::Start(StartRoutine(scene), &Instance());
                return;
            }
            // The screen's Start is held back until the fade has returned to clear.
            UI::FadeManager::Reverse(
                [scene] { Platform::Routines::Start(StartRoutine(scene), &Instance()); });
        });
    try {
        pending->requested = &Platform::SceneLoader::LoadScene(sceneName, mode);
    } catch (...) {
        Platform::SceneLoader::sceneLoaded.Unsubscribe(pending->subscription);
        if (fade) {
            UI::FadeManager::Reverse(nullptr);  // a failed load must not leave the screen black
        }
        throw;
    }
}

// Runs after the load and calls StartScene at most once. It gives up quietly when the scene is
// null or unloaded, or when no root named "MainScript" carries a SceneMain.
Platform::Routine SceneManager::StartRoutine(Platform::Scene* scene) {
    co_await Platform::EndOfFrame{};
    if (!scene || !scene->IsLoaded()) {
        co_return;
    }
    Platform::Ref<Platform::GameObject> entry;
    for (Platform::GameObject* root : scene->RootObjects()) {
        if (root->name == "MainScript") {
            entry = root;
            break;
        }
    }
    // The entry builds the screen in the update phase after the load: start it only once built. While
    // this waits, the entry (or its whole scene; Scene objects themselves are never freed) may go.
    for (;;) {
        // Looked up again after each wait, since a pointer kept across frames could refer to a
        // destroyed object.
        Platform::GameObject* object = scene->IsLoaded() ? entry.Get() : nullptr;
        SceneMain* main = object ? object->GetComponent<SceneMain>() : nullptr;
        if (!main) {
            co_return;
        }
        if (main->Built()) {
            main->StartScene();
            co_return;
        }
        co_await Platform::EndOfFrame{};
    }
}

void SceneManager::UnloadScene(const std::string& sceneName, bool fade) {
    if (!fade) {
        Platform::SceneLoader::UnloadScene(sceneName);
        return;
    }
    UI::FadeManager::FadeIn(FADE_TIME, [sceneName] {
        Platform::SceneLoader::UnloadScene(sceneName);
        UI::FadeManager::Reverse(nullptr);
    });
}

// Searches every root and its children whatever their names, whereas StartRoutine accepts only a
// root called "MainScript".
SceneMain* SceneManager::GetSceneMain(const std::string& name) {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName(name);
    if (!scene || !scene->IsLoaded()) {
        return nullptr;
    }
    for (Platform::GameObject* root : scene->RootObjects()) {
        if (SceneMain* main = root->GetComponentInChildren<SceneMain>()) {
            return main;
        }
    }
    return nullptr;
}

Platform::GameObject* SceneManager::CreateLayerScreen(
    const std::string& name, Platform::GameObject* parent, Platform::Color color,
    std::function<void(Platform::PointerEventData&)> handler) {
    Platform::GameObject* object = Platform::GameObject::Create(name, parent);
    object->Transform().StretchToParent();
    object->Transform().SetLocalPosition({0, 0, 0});
    Platform::Image& image = object->AddComponent<Platform::Image>();
    image.color = color;
    image.sprite = nullptr;
    Platform::EventTrigger& trigger = object->AddComponent<Platform::EventTrigger>();
    if (handler) {
        trigger.AddListener(Platform::EventTriggerType::PointerUp, std::move(handler));
    }
    return object;
}

// Leaving ScenarioMain for Option keeps the scenario's music; opening Option from a menu screen
// starts "8" even over other music. A menu screen without an entry gets "12" only when nothing is
// playing. Going from one own-music screen to another stops the music, leaving the new screen to
// start its own.
void SceneManager::BGMPlay(const std::string& sceneName) {
    if (sceneName == "ShareDialog" || sceneName == "Initialize") {
        fromScene = "";
        return;
    }
    const bool fromOwnMusic = In(OWN_MUSIC_SCREENS, fromScene);
    if (In(OWN_MUSIC_SCREENS, sceneName) && fromOwnMusic) {
        fromScene = "";
        AudioManager::StopBGM(0);
        return;
    }
    const ScreenMusic* own = MusicOf(sceneName);
    const std::string music(own ? own->music : DEFAULT_MUSIC);
    if (In(OVERLAY_SCREENS, sceneName) && fromOwnMusic) {
        fromScene = "";
        return;
    }
    // Only a screen with its own entry, reached from a screen without its own music, skips the
    // playing test and replaces what is running.
    if (!(own && !fromOwnMusic) && AudioManager::IsPlayBGM()) {
        return;
    }
    fromScene = "";
    AudioManager::PlayBGM(music, true, 0);
}

void SceneManager::Update() {
    // Escape is the engine's name for the Android back key, and the back key of the desktop too.
    if (Platform::Input::GetKeyUp(Platform::KeyCode::Escape)) {
        KeyUpEvent.Invoke(this, Platform::EventArgs{});
    }
}

}  // namespace Quenbrook
