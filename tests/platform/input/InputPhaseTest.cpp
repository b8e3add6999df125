// Per-frame input state kept by the frame loop itself: with or without the UI listening, updated once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/InputBackend.h"
#include "platform/input/Input.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/ui/EventSystem.h"

namespace Quenbrook::Platform {
namespace {

// What game code polling in Update sees of the Space key, one entry per frame.
class SpaceWatcher : public Component {
  public:
    explicit SpaceWatcher(std::vector<std::string>* seen) : seen_(seen) {}
    void Update() override {
        std::string frame;
        frame += Input::GetKeyDown(KeyCode::Space) ? "down " : "";
        frame += Input::GetKey(KeyCode::Space) ? "held " : "";
        frame += Input::GetKeyUp(KeyCode::Space) ? "up" : "";
        seen_->push_back(frame);
    }

  private:
    std::vector<std::string>* seen_;
};

class InputPhaseTest : public Testing::ObjectWorldTest {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        EventSystem::Reset();
        engine.Init();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
        ObjectWorldTest::TearDown();
    }
    void Step() {
        clock.Advance(1.0 / 60);
        engine.Step();
    }
    void Key(InputEventType type) { input.Push(InputEvent::Key(type, KeyCode::Space)); }

    ManualClock clock;
    ScriptedInputBackend input;
    Engine engine{EngineOptions{.clock = &clock, .input = &input}};
};

TEST_F(InputPhaseTest, WithoutTheUiAKeyDownShowsForExactlyThatFrame) {
    std::vector<std::string> seen;
    GameObject::Create("Watcher")->AddComponent<SpaceWatcher>(&seen);
    Step();
    Key(InputEventType::KeyDown);
    Step();
    Step();
    Key(InputEventType::KeyUp);
    Step();
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"", "down held ", "held ", "up", ""}));
}

TEST_F(InputPhaseTest, WithoutTheUiPointersAndTheMousePositionFollow) {
    input.PushPointer(InputEventType::PointerDown, {120, 80}, 0, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{120, 80}));
    input.PushPointer(InputEventType::PointerUp, {130, 90}, 0, true);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::PointerCount(), 0);
    EXPECT_EQ(Input::MousePosition(), (Vector2{130, 90}));
}

// A second update in the same frame would wipe the frame's "down": a key already held is no new press.
TEST_F(InputPhaseTest, WithTheUiAttachedEachFrameIsAppliedOnce) {
    const int subscription = EventSystem::Attach(engine);
    bool downInHandler = false;
    engine.inputReceived.Subscribe(
        [&](void*, const InputFrameArgs&) { downInHandler = Input::GetKeyDown(KeyCode::Space); });
    Key(InputEventType::KeyDown);
    input.PushPointer(InputEventType::PointerDown, {10, 10});
    Step();
    EXPECT_TRUE(downInHandler);  // handlers of the input phase see the frame's state already
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    engine.inputReceived.Unsubscribe(subscription);
}

TEST_F(InputPhaseTest, AFreshRunForgetsKeysHeldWhenTheLastOneStopped) {
    Key(InputEventType::KeyDown);
    Step();
    engine.Shutdown();
    engine.Init();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Key(InputEventType::KeyDown);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace Quenbrook::Platform
