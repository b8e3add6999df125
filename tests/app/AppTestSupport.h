// Shared by the application-frame tests: a clean world, the UI and app components, a stepped engine on
// scripted input, screen tables of test classes, and scenes registered from JSON text.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppComponents.h"
#include "app/SceneMain.h"
#include "app/ScreenClasses.h"
#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBackend.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/system/Application.h"
#include "platform/text/FixedFont.h"
#include "platform/text/Fonts.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRenderer.h"

namespace Quenbrook::Testing {

// Gives each test a freshly reset engine world that moves only when the test tells it to. SetUp
// clears the global state, installs a fixed font and the component registry, and builds an engine
// on the fixture's own clock, input and renderer. A test queues pointer events with Push, and Step
// then advances the clock and runs the frames. TearDown frees the engine before it resets the same
// globals, so a derived fixture that overrides either method has to call this one's as well.
class AppWorldTest : public ::testing::Test {
  protected:
    static constexpr double FRAME = 1.0 / 60;

    void SetUp() override {
        ResetWorld();
        Platform::Fonts::SetDefault(std::make_shared<Platform::FixedFont>());
        Platform::SceneLoader::SetComponentRegistry(&Registry());
        Platform::EngineOptions options;
        // The engine is given plain pointers to fixture members, so these must stay alive until
        // engine.reset() in TearDown.
        options.clock = &clock;
        options.input = &input;
        options.renderer = &uiRenderer;
        engine = std::make_unique<Platform::Engine>(options);
        engine->Init();
        Platform::EventSystem::Attach(*engine);
        SceneMain::bootstrap = nullptr;
    }

    void TearDown() override {
        engine.reset();
        ResetWorld();
        Platform::SceneLoader::SetComponentRegistry(nullptr);
        Platform::Fonts::SetDefault(nullptr);
        ScreenClasses::Install({}, {}, {});
        SceneMain::bootstrap = nullptr;
    }

    static void ResetWorld() {
        Platform::SceneLoader::Reset();
        Platform::Routines::StopAll();
        Platform::Tween::CancelAll();
        Platform::Time::Reset();
        Platform::Input::Reset();
        Platform::EventSystem::Reset();
        // Tests state sizes and positions in these root pixels; a full-screen quad, for example,
        // must measure 960 by 540.
        Platform::RectTransform::SetRootSize({960, 540});
        Platform::Application::CancelQuit();
    }

    static Platform::ComponentRegistry& Registry() {
        // Built once on first use and shared by the tests of the process; the registry is never
        // deleted, so no destructor runs for it at exit.
        static Platform::ComponentRegistry* registry = [] {
            auto* r = new Platform::ComponentRegistry;
            Platform::RegisterBuiltinComponents(*r);
            Platform::RegisterUiComponents(*r);
            RegisterAppComponents(*r);
            return r;
        }();
        return *registry;
    }

    // A scene "scenes/NAME.json" served from memory.
    static void RegisterScene(const std::string& name, const std::string& json) {
        Platform::SceneLoader::RegisterScene(name,
                                             Platform::TemplateData::Parse(json, "scenes/" + name + ".json"));
    }
    // The smallest screen: a root "MainScript" with the scene entry.
    static void RegisterScreen(const std::string& name) {
        RegisterScene(name,
                      R"({"objects": [{"name": "MainScript", "components": [{"type": "SceneMain"}]}]})");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the engine runs, so each frame sees exactly 1/60 s more:
            // Step(18) covers 0.3 s.
            clock.Advance(FRAME);
            engine->Step();
        }
    }
    void Push(Platform::InputEventType type, Platform::Vector2 at) {
        // Only queues the event; a Step must follow before the engine can act on it.
        input.Push(Platform::InputEvent::Pointer(type, at));
    }

    Platform::ManualClock clock;
    Platform::ScriptedInputBackend input;
    Platform::RecordingRenderer target;
    Platform::UiRenderer uiRenderer{target};
    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace Quenbrook::Testing
