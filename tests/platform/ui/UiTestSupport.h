// Shared by the UI tests: a clean world with the fixed font, the UI registry, an engine on scripted input.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBackend.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/text/FixedFont.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiAssets.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRenderer.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {

class UiWorldTest : public ObjectWorldTest {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        Platform::EventSystem::Reset();
        Platform::Input::Reset();
        Platform::UiAssets::Reset();
        Platform::Fonts::SetDefault(std::make_shared<Platform::FixedFont>());
        Platform::SceneLoader::SetComponentRegistry(&Registry());
        Platform::EngineOptions options;
        options.clock = &clock;
        options.input = &input;
        options.renderer = &uiRenderer;
        engine = std::make_unique<Platform::Engine>(options);
        engine->Init();
        Platform::EventSystem::Attach(*engine);
    }
    void TearDown() override {
        engine.reset();
        ObjectWorldTest::TearDown();
        Platform::SceneLoader::SetComponentRegistry(nullptr);
        Platform::Fonts::SetDefault(nullptr);
        Platform::EventSystem::Reset();
        Platform::UiAssets::Reset();
    }

    static Platform::ComponentRegistry& Registry() {
        static Platform::ComponentRegistry* registry = [] {
            auto* r = new Platform::ComponentRegistry;
            Platform::RegisterBuiltinComponents(*r);
            Platform::RegisterUiComponents(*r);
            return r;
        }();
        return *registry;
    }

    // One frame of 1/60 s.
    void Step() {
        clock.Advance(1.0 / 60);
        engine->Step();
    }
    // Pointer events from the mouse, or from a finger with `touch`.
    void PointerDown(Platform::Vector2 at, int id = 0, bool touch = false) {
        input.PushPointer(Platform::InputEventType::PointerDown, at, id, touch);
    }
    void PointerUp(Platform::Vector2 at, int id = 0, bool touch = false) {
        input.PushPointer(Platform::InputEventType::PointerUp, at, id, touch);
    }
    void PointerMove(Platform::Vector2 at, int id = 0, bool touch = false) {
        input.PushPointer(Platform::InputEventType::PointerMove, at, id, touch);
    }
    // Down and up at the same place in one frame, with the mouse or a finger.
    void Tap(Platform::Vector2 at, bool touch = false) {
        PointerDown(at, 0, touch);
        PointerUp(at, 0, touch);
        Step();
    }

    // A full-screen root canvas at the 960 x 540 reference resolution.
    static Platform::GameObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        Platform::GameObject* canvas = Platform::GameObject::Create(name);
        canvas->AddComponent<Platform::Canvas>().sortingOrder = sortingOrder;
        return canvas;
    }
    // A child of `parent` with the given size, centred at `position` (from the parent's centre).
    static Platform::GameObject* MakeBox(const char* name, Platform::GameObject* parent,
                                         Platform::Vector2 size, Platform::Vector2 position = {}) {
        Platform::GameObject* box = Platform::GameObject::Create(name, parent);
        box->Transform().sizeDelta = size;
        box->Transform().anchoredPosition = position;
        return box;
    }

    Platform::ManualClock clock;
    Platform::ScriptedInputBackend input;
    Platform::RecordingRenderer recorder{960, 540};
    Platform::UiRenderer uiRenderer{recorder};
    std::unique_ptr<Platform::Engine> engine;
};

}  // namespace Quenbrook::Testing
