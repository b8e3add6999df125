// Shared by the object, scene and engine tests: a clean world per test and a component that records calls.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/engine/Engine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/IGraphicColor.h"
#include "platform/object/Redraw.h"
#include "platform/scene/SceneLoader.h"
#include "platform/system/Application.h"

namespace Quenbrook::Testing {

// Every test starts and ends with no scenes, objects, routines or tweens, at time 0.
class ObjectWorldTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { ResetWorld(); }
    static void ResetWorld() {
        Platform::SceneLoader::Reset();
        Platform::Routines::StopAll();
        Platform::Tween::CancelAll();
        Platform::Time::Reset();
        Platform::RectTransform::SetRootSize({960, 540});
        Platform::Application::CancelQuit();
    }
};

// A clean world plus an engine on a manual clock, initialised at time 0; Step advances real time first.
class SteppedEngineTest : public ObjectWorldTest {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        engine.Init();
    }
    void Step(int frames = 1, double seconds = 0.1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(seconds);
            engine.Step();
        }
    }
    Platform::ManualClock clock;
    Platform::Engine engine{Platform::EngineOptions{.clock = &clock}};
};

// Appends "<object name>.<callback>" to a shared journal for each life-cycle callback.
class Recorder : public Platform::Component {
  public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : journal_(journal), tag_(tag) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnLayout() override { Note("OnLayout"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) {
        journal_->push_back((tag_.empty() ? gameObject().name : tag_) + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

// A drawn control stand-in with a tint, for colour and alpha tweens.
class FakeGraphic : public Platform::Component, public Platform::IGraphicColor {
  public:
    Platform::Color color = Platform::Color::White();
    Platform::Color GetColor() const override { return color; }
    void SetColor(Platform::Color value) override {
        color = value;
        Platform::Redraw::Mark();
    }
};

// Only the entries of `journal` that end with one of the given callbacks, e.g. {".Update"}.
inline std::vector<std::string> Only(const std::vector<std::string>& journal,
                                     std::vector<std::string> suffixes) {
    std::vector<std::string> result;
    for (const std::string& line : journal) {
        for (const std::string& suffix : suffixes) {
            if (line.size() >= suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                result.push_back(line);
                break;
            }
        }
    }
    return result;
}

}  // namespace Quenbrook::Testing
