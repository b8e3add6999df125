// Loads and unloads screens with or without a fade, starts a screen once it is on screen, and picks the
// menu music.
#pragma once

#include <functional>
#include <string>

#include "app/object/SingletonComponent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/PointerEvents.h"

class SceneMain;

namespace Quenbrook {

using Platform::LoadMode;

class SceneManager : public Object::SingletonComponent<SceneManager> {
  public:
    static constexpr float FADE_TIME = 0.3f;  // seconds to black, and the same back

    // Raised (sender: the scene manager) when the back key (Escape) is released.
    static inline Platform::Event<Platform::EventArgs> KeyUpEvent;
    // The screen being left, for the music rule; the screens set it before loading another scene.
    static inline std::string fromScene;
    // Where the download screen goes on to.
    static inline std::string toScene;

    // With fade.
    static void LoadScene(const std::string& sceneName, LoadMode mode);
    // With fade: to black over FADE_TIME, load, back to clear, then the screen's Start. Without: load,
    // then Start at the end of the frame in which the screen was built. The music rule runs at once.
    static void LoadScene(const std::string& sceneName, bool fade, LoadMode mode);
    // Unloads an added scene; with fade, behind a fade to black and back.
    static void UnloadScene(const std::string& sceneName, bool fade);
    // The entry component of a loaded scene; null when the scene is not loaded or has none.
    static SceneMain* GetSceneMain(const std::string& name);
    // A full-screen overlay under `parent` in `color`, calling `handler` (when given) when a press on it
    // is released.
    static Platform::GameObject* CreateLayerScreen(const std::string& name, Platform::GameObject* parent,
                                                   Platform::Color color,
                                                   std::function<void(Platform::PointerEventData&)> handler);
    // The menu music rule for a screen about to be loaded.
    static void BGMPlay(const std::string& sceneName);

    void Update() override;

  private:
    static void LoadNow(const std::string& sceneName, LoadMode mode, bool fade);
    static Platform::Routine StartRoutine(Platform::Scene* scene);
};

}  // namespace Quenbrook
