// The frame loop: one Step per frame through named phases, on injectable clock, input and renderer.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/engine/InputBackend.h"
#include "platform/engine/InputEvent.h"
#include "platform/engine/RendererBackend.h"

namespace Quenbrook::Platform {

enum class EnginePhase { SceneLoading, Input, Update, Routines, Tweens, Layout, Draw, EndOfFrame };

struct InputFrameArgs {
    const std::vector<InputEvent>* events = nullptr;  // this frame's events, oldest first
};

struct EngineOptions {
    Clock* clock = nullptr;               // real time; nullptr: a SystemClock owned by the engine
    InputBackend* input = nullptr;        // nullptr: no input
    RendererBackend* renderer = nullptr;  // nullptr: nothing is drawn
    double targetFps = 60;
    double maxDeltaSeconds = 1.0 / 3;  // longer frames (a debugger stop, a suspended app) count as this long
    // How RunUntilQuit waits for the next frame; default lets the HTTP client use the time
    // (HttpClient::Idle), which sleeps the thread when no transfer runs. Tests pass one that advances a
    // ManualClock.
    std::function<void(double seconds)> sleep = nullptr;
};

// Shaped as Init / Step / Shutdown so tests call Step N times on the null backends; the game calls
// RunUntilQuit. Time, routines, tweens and the scene graph are process-wide, so one engine runs at a time.
class Engine {
  public:
    explicit Engine(EngineOptions options = EngineOptions());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Resets the game and real clocks (Time::Reset, so the time scale goes back to 1), withdraws a quit
    // request, forgets held keys and pointers (Input::Reset) and marks the first frame for drawing. Step
    // calls it when it was not called.
    void Init();
    // One frame:
    //   scene loading  apply the scene loads requested during the last frame (SceneLoader::LoadScene);
    //   input       poll the backend, update Input, raise inputReceived (a Quit event requests quitting);
    //   network     HttpClient::Poll: transfers move on, those that ended call back;
    //   update      Start of new components, then Update, then LateUpdate, over every active object;
    //   routines    Routines::ResumeFrame;
    //   tweens      Tween::Update with this frame's game and real deltas;
    //   layout      OnLayout (children before parents), then notice changed transforms;
    //   draw        only when something visible changed (Redraw) or the renderer needs it;
    //   end of frame  Routines::ResumeEndOfFrame, deferred destroys.
    void Step();
    // Steps until quitting is requested, sleeping to keep targetFps, then shuts down. Returns 0.
    int RunUntilQuit();
    // Requests quitting (the same as Application::Quit); the current frame finishes.
    void Quit();
    bool IsQuitting() const;
    // Unloads every scene, stops routines and tweens, cancels the HTTP transfers, and saves the preferences.
    void Shutdown();

    // Runs `hook` at the end of `phase` every frame (for services that poll: audio, downloads).
    int AddPhaseHook(EnginePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    Event<InputFrameArgs> inputReceived;
    int FramesDrawn() const { return framesDrawn_; }

  private:
    void InputPhase();
    void UpdatePhase();
    void LayoutPhase();
    void DrawPhase();
    void RunHooks(EnginePhase phase);

    EngineOptions options_;
    std::unique_ptr<Clock> ownClock_;
    double lastNow_ = 0;
    bool initialized_ = false;
    int framesDrawn_ = 0;
    std::vector<InputEvent> frameEvents_;
    struct Hook {
        int id;
        EnginePhase phase;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    int lastHookId_ = 0;
};

}  // namespace Quenbrook::Platform
