// The frame loop: clocks, input, component updates, routines, tweens, layout, drawing and end of frame.
#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/object/ComponentLife.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/scene/SceneLoader.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"

namespace Quenbrook::Platform {

namespace {

void CollectActive(GameObject& object, std::vector<Component*>& out, bool childrenFirst) {
    if (!object.activeSelf()) {
        return;
    }
    if (!childrenFirst) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            out.push_back(object.GetComponentAt(i));
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectActive(*object.GetChild(i), out, childrenFirst);
    }
    if (childrenFirst) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            out.push_back(object.GetComponentAt(i));
        }
    }
}

bool CheckTransforms(GameObject& object) {
    if (!object.activeSelf()) {
        return false;
    }
    bool changed = object.Transform().ChangedSinceLastCheck();
    for (int i = 0; i < object.ChildCount(); ++i) {
        changed = CheckTransforms(*object.GetChild(i)) || changed;
    }
    return changed;
}

bool Runnable(const Component& component) {
    return !ComponentLife::IsGone(component) && ComponentLife::IsEnabledApplied(component);
}

void Guarded(const char* what, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, e.what());
    } catch (...) {
        Log::Write(LogType::Exception, std::string("unknown exception in ") + what);
    }
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (!options_.clock) {
        ownClock_ = std::make_unique<SystemClock>();
        options_.clock = ownClock_.get();
    }
    if (!options_.sleep) {
        // Between frames the network goes on: a download is not held to one step per frame.
        options_.sleep = [](double seconds) { HttpClient::Idle(seconds); };
    }
}

Engine::~Engine() = default;

void Engine::Init() {
    Time::Reset();
    Application::CancelQuit();
    Input::Reset();  // keys or fingers held when an earlier run stopped never come up
    lastNow_ = options_.clock->NowSeconds();
    Redraw::Mark();
    initialized_ = true;
}

void Engine::Step() {
    if (!initialized_) {
        Init();
    }
    // Clocks: real time since the last frame, capped, scaled into game time.
    {
        const double now = options_.clock->NowSeconds();
        const double delta = std::clamp(now - lastNow_, 0.0, options_.maxDeltaSeconds);
        lastNow_ = now;
        Time::Advance(delta);
    }
    // Scene loads requested during the last frame: Awake and sceneLoaded now, Start in this frame's updates.
    {
        Guarded("scene loading", [] { SceneLoader::ApplyPendingLoads(); });
        RunHooks(EnginePhase::SceneLoading);
    }
    // Input: this frame's events to whoever listens.
    {
        InputPhase();
        RunHooks(EnginePhase::Input);
    }
    // Network: transfers move on; those that ended report before the updates and routines look at them.
    { HttpClient::Poll(); }
    // Per-frame updates: Start of new components, then Update, then LateUpdate.
    {
        UpdatePhase();
        RunHooks(EnginePhase::Update);
    }
    // Routines waiting for the next frame or for time.
    {
        Routines::ResumeFrame();
        RunHooks(EnginePhase::Routines);
    }
    // Tweens on the game and real clocks.
    {
        Tween::Update(Time::deltaTime, Time::unscaledDeltaTime);
        RunHooks(EnginePhase::Tweens);
    }
    // Audio: the silent device advances playback here so clips end on time; a real device runs on its own
    // thread.
    { AudioSystem::Update(Time::unscaledDeltaTime); }
    // Layout, then notice moved objects.
    {
        LayoutPhase();
        RunHooks(EnginePhase::Layout);
    }
    // Drawing, only when something visible changed.
    {
        DrawPhase();
        RunHooks(EnginePhase::Draw);
    }
    // End of frame: routines waiting for it, then deferred destroys.
    {
        Routines::ResumeEndOfFrame();
        GameObject::ProcessDestroys();
        RunHooks(EnginePhase::EndOfFrame);
    }
}

void Engine::InputPhase() {
    frameEvents_.clear();
    if (options_.input) {
        options_.input->Poll(frameEvents_);
    }
    for (const InputEvent& event : frameEvents_) {
        if (event.type == InputEventType::Quit) {
            Application::Quit();
        } else if (event.type == InputEventType::Resize) {
            RectTransform::SetRootSize(event.position);
        }
    }
    // Once here, so Input holds this frame's state with or without the UI listening (a second Process in
    // the same frame would erase the frame's "down" and "up").
    Input::Process(frameEvents_);
    InputFrameArgs args{&frameEvents_};
    Guarded("input handler", [&] { inputReceived.Invoke(this, args); });
}

void Engine::UpdatePhase() {
    std::vector<Component*> components;
    for (GameObject* root : SceneLoader::AllRootObjects()) {
        CollectActive(*root, components, false);
    }
    // Components whose `enabled` field was written directly catch up here.
    for (Component* component : components) {
        if (ComponentLife::IsAwoken(*component) &&
            component->enabled != ComponentLife::IsEnabledApplied(*component)) {
            ComponentLife::Sync(*component);
        }
    }
    for (Component* component : components) {
        if (Runnable(*component) && !ComponentLife::IsStarted(*component)) {
            ComponentLife::EnsureStarted(*component);
        }
    }
    for (Component* component : components) {
        if (Runnable(*component) && ComponentLife::IsStarted(*component)) {
            ComponentLife::Call(*component, &Component::Update);
        }
    }
    for (Component* component : components) {
        if (Runnable(*component) && ComponentLife::IsStarted(*component)) {
            ComponentLife::Call(*component, &Component::LateUpdate);
        }
    }
}

void Engine::LayoutPhase() {
    std::vector<Component*> components;
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    for (GameObject* root : roots) {
        CollectActive(*root, components, true);
    }
    for (Component* component : components) {
        if (Runnable(*component)) {
            ComponentLife::Call(*component, &Component::OnLayout);
        }
    }
    bool moved = false;
    for (GameObject* root : SceneLoader::AllRootObjects()) {
        moved = CheckTransforms(*root) || moved;
    }
    if (moved) {
        Redraw::Mark();
    }
}

void Engine::DrawPhase() {
    RendererBackend* renderer = options_.renderer;
    if (!renderer) {
        Redraw::Clear();
        return;
    }
    if (Redraw::IsMarked() || renderer->NeedsRedraw()) {
        Redraw::Clear();
        const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
        Guarded("renderer", [&] { renderer->Render(roots); });
        ++framesDrawn_;
    }
}

int Engine::RunUntilQuit() {
    if (!initialized_) {
        Init();
    }
    const double period = options_.targetFps > 0 ? 1.0 / options_.targetFps : 0;
    while (!IsQuitting()) {
        const double frameStart = options_.clock->NowSeconds();
        Step();
        const double remaining = frameStart + period - options_.clock->NowSeconds();
        if (remaining > 0 && !IsQuitting()) {
            options_.sleep(remaining);
        }
    }
    Shutdown();
    return 0;
}

void Engine::Quit() {
    Application::Quit();
}

bool Engine::IsQuitting() const {
    return Application::IsQuitRequested();
}

void Engine::Shutdown() {
    Guarded("preferences", [] { Preferences::Save(); });
    SceneLoader::Reset();
    Routines::StopAll();
    Tween::CancelAll();
    HttpClient::Reset();
    initialized_ = false;
}

int Engine::AddPhaseHook(EnginePhase phase, std::function<void()> hook) {
    hooks_.push_back({++lastHookId_, phase, std::move(hook)});
    return lastHookId_;
}

void Engine::RemovePhaseHook(int id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Engine::RunHooks(EnginePhase phase) {
    const std::vector<Hook> hooks = hooks_;  // a hook may add or remove hooks
    for (const Hook& hook : hooks) {
        if (hook.phase == phase) {
            Guarded("phase hook", hook.run);
        }
    }
}

}  // namespace Quenbrook::Platform
