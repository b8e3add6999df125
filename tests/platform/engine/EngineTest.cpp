// The frame loop: phase order, drawing only on change, clocks and time scale, input, quitting.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/system/Application.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

// Runs a whole Engine on a ManualClock, with scripted input and small test renderers, so that time
// passes only when a test advances it. Components, routines, hooks and the tracing renderer append
// to one list through this pointer, and the order of its entries shows the order of the phases.
// EngineTest aims the pointer at its own lines in SetUp and clears it only after the base class
// has torn down, so a callback that runs during teardown still finds a list. Outside a test it is
// null, and writing through it would crash.
std::vector<std::string>* trace = nullptr;

class TraceComponent : public Component {
  public:
    void Update() override {
        trace->push_back("update");
        // The engine draws only after a change, so without this mark the second frame of the phase
        // test could lack its draw entry.
        Redraw::Mark();
    }
    void LateUpdate() override { trace->push_back("lateUpdate"); }
    void OnLayout() override { trace->push_back("layout"); }
};

class TraceRenderer : public RendererBackend {
  public:
    void Render(std::span<GameObject* const> roots) override {
        trace->push_back("draw " + std::to_string(roots.size()));
    }
};

Routine EveryFrame() {
    for (;;) {
        // Waiting comes before the note, so that starting the routine adds nothing to the trace
        // ahead of the first step.
        co_await NextFrame{};
        trace->push_back("routine");
    }
}

Routine EveryEndOfFrame() {
    for (;;) {
        co_await EndOfFrame{};
        trace->push_back("endOfFrame");
    }
}

class EngineTest : public Testing::ObjectWorldTest {
  protected:
    void SetUp() override {
        ObjectWorldTest::SetUp();
        trace = &lines;
    }
    void TearDown() override {
        ObjectWorldTest::TearDown();
        trace = nullptr;
    }
    std::vector<std::string> lines;
    ManualClock clock;
};

TEST_F(EngineTest, StepRunsThePhasesInOrder) {
    TraceRenderer renderer;
    ScriptedInputBackend input;
    // Designated initialisers must follow the order in which EngineOptions declares its fields.
    // Those left out keep their defaults.
    Engine engine(EngineOptions{.clock = &clock, .input = &input, .renderer = &renderer});
    engine.Init();
    engine.inputReceived.Subscribe([](void*, const InputFrameArgs&) { trace->push_back("input"); });
    GameObject::Create("Traced")->AddComponent<TraceComponent>();
    Routines::Start(EveryFrame());
    Routines::Start(EveryEndOfFrame());
    // Ten seconds is far longer than the two steps of 0.1 s, so the tween is still running in both
    // frames.
    Tween::Value(0.0f, 1.0f, 10.0, [](float) { trace->push_back("tween"); });
    // The hook is traced after the tween's own callback: it runs once the work of its phase is
    // done.
    engine.AddPhaseHook(EnginePhase::Tweens, [] { trace->push_back("tweens hook"); });
    // A second frame shows that the order repeats and that nothing runs only in the first one.
    for (int frame = 0; frame < 2; ++frame) {
        clock.Advance(0.1);
        engine.Step();
    }
    const std::vector<std::string> frame = {"input",       "update", "lateUpdate", "routine",   "tween",
                                            "tweens hook", "layout", "draw 1",     "endOfFrame"};
    std::vector<std::string> expected = frame;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(lines, expected);
}

TEST_F(EngineTest, DrawsOnlyWhenSomethingVisibleChanged) {
    NullRenderer renderer;
    Engine engine(EngineOptions{.clock = &clock, .renderer = &renderer});
    engine.Init();
    GameObject* box = GameObject::Create("Box");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Returns the running total of drawn frames, so an unchanged number from one call to the next
    // means that this step drew nothing.
    auto step = [&] {
        clock.Advance(1.0 / 60);
        engine.Step();
        return renderer.framesDrawn;
    };
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(step(), 1);  // nothing changed
    box->Transform().anchoredPosition = {5, 0};
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(step(), 2);
    hidden->Transform().localEulerZ = 30;  // not visible: no redraw
    EXPECT_EQ(step(), 2);
    box->SetAsFirstSibling();
    EXPECT_EQ(step(), 2);  // already first: nothing moved
    hidden->SetActive(true);
    EXPECT_EQ(step(), 3);
    Redraw::Mark();
    EXPECT_EQ(step(), 4);
    // At 1/60 s per step the 0.05 s tween takes three steps. Each changes the scale of a visible
    // object, so each draws, and the step after them doesn't.
    TweenDesc& tween = Tween::Value(0.0f, 1.0f, 0.05, [&](float v) {
        box->Transform().localScale = {v, v, 1};
    });
    (void)tween;
    EXPECT_EQ(step(), 5);
    EXPECT_EQ(step(), 6);
    EXPECT_EQ(step(), 7);  // the tween's last frame
    EXPECT_EQ(step(), 7);
    GameObject::Destroy(box);
    EXPECT_EQ(step(), 7);  // removed at the end of this frame, after drawing
    EXPECT_EQ(step(), 8);
}

TEST_F(EngineTest, GameTimeFollowsTheTimeScaleAndLongFramesAreCapped) {
    Engine engine(EngineOptions{.clock = &clock});
    engine.Init();
    Time::timeScale = 0.5;
    // Four steps of 0.25 s stay below the cap on long frames, so real time adds up to the full 1.0
    // s and game time, at half speed, to 0.5 s.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(0.25);
        engine.Step();
    }
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 1.0);
    EXPECT_DOUBLE_EQ(Time::time, 0.5);
    EXPECT_EQ(Time::frameCount, 4);

    clock.Advance(30);  // a suspended app
    engine.Step();
    // Of the 30 s only a third of a second is passed on, so timers and movement don't leap ahead
    // after a long pause.
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 3, 1e-9);
}

Routine WaitThenNote(double seconds, bool realtime, bool* done) {
    if (realtime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    *done = true;
}

TEST_F(EngineTest, PausedGameTimeHoldsGameWaitsButNotRealTimeWaits) {
    Engine engine(EngineOptions{.clock = &clock});
    engine.Init();
    bool gameDone = false, realDone = false;
    Routines::Start(WaitThenNote(0.5, false, &gameDone));
    Routines::Start(WaitThenNote(0.5, true, &realDone));
    Time::timeScale = 0;
    // Six steps make 0.6 s, a little over the 0.5 s waits, so rounding can't decide the outcome.
    // The first round runs at scale 0 and can finish only the real-time wait; the second gives the
    // game wait its time.
    for (int i = 0; i < 6; ++i) {
        clock.Advance(0.1);
        engine.Step();
    }
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    Time::timeScale = 1;
    for (int i = 0; i < 6; ++i) {
        clock.Advance(0.1);
        engine.Step();
    }
    EXPECT_TRUE(gameDone);
}

TEST_F(EngineTest, InputEventsReachTheHandlersInOrderAndQuitOrResizeAreApplied) {
    ScriptedInputBackend input;
    Engine engine(EngineOptions{.clock = &clock, .input = &input});
    engine.Init();
    std::vector<InputEvent> seen;
    engine.inputReceived.Subscribe([&](void*, const InputFrameArgs& args) {
        seen.insert(seen.end(), args.events->begin(), args.events->end());
    });
    input.Push(InputEvent::Pointer(InputEventType::PointerDown, {10, 20}, 1));
    input.Push(InputEvent::Key(InputEventType::KeyUp, KeyCode::Escape));
    input.Push(InputEvent::Composition("にほ", 2));
    InputEvent resize;
    resize.type = InputEventType::Resize;
    // A resize event carries the new size in its position field.
    resize.position = {1280, 720};
    input.Push(resize);
    // The clock isn't advanced: events are handed out and applied even in a step in which no time
    // passes.
    engine.Step();
    // All four arrive in one call, the resize included: the engine acts on it but doesn't keep it
    // from the handlers.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].pointerId, 1);
    EXPECT_EQ(seen[1].key, KeyCode::Escape);
    EXPECT_EQ(seen[2].text, "にほ");
    EXPECT_EQ(RectTransform::RootSize(), (Vector2{1280, 720}));
    EXPECT_FALSE(engine.IsQuitting());

    InputEvent quit;
    quit.type = InputEventType::Quit;
    input.Push(quit);
    engine.Step();
    EXPECT_TRUE(engine.IsQuitting());
}

class QuitAfter : public Component {
  public:
    // The counter belongs to the test and not to the component, so it can still be read after
    // shutdown has destroyed the component.
    explicit QuitAfter(int* frames) : frames_(frames) {}
    void Update() override {
        if (++*frames_ == 5) {
            Application::Quit();
        }
    }
    void OnDestroy() override { trace->push_back("destroyed at shutdown"); }

  private:
    int* frames_;
};

TEST_F(EngineTest, RunUntilQuitKeepsTheFrameRateAndShutsDown) {
    std::vector<double> sleeps;
    // The injected sleep advances the manual clock instead of blocking. Nothing else moves that
    // clock, so the frames themselves take no time and each sleep is a whole frame at 50 fps, 1 /
    // 50 = 0.02 s.
    Engine engine(EngineOptions{.clock = &clock, .targetFps = 50, .sleep = [&](double seconds) {
                                    sleeps.push_back(seconds);
                                    clock.Advance(seconds);
                                }});
    int frames = 0;
    GameObject::Create("Quitter")->AddComponent<QuitAfter>(&frames);
    // Unlike the other tests, this one doesn't call Init before running.
    EXPECT_EQ(engine.RunUntilQuit(), 0);
    EXPECT_EQ(frames, 5);
    ASSERT_EQ(sleeps.size(), 4u);  // no sleep after the frame that asked to quit
    for (double s : sleeps) {
        EXPECT_DOUBLE_EQ(s, 0.02);
    }
    // The entry comes from OnDestroy, which shows that the run destroys the remaining objects
    // before it returns.
    EXPECT_EQ(lines, std::vector<std::string>{"destroyed at shutdown"});
    EXPECT_EQ(SceneLoader::SceneCount(), 0);
}

class BrokenRenderer : public RendererBackend {
  public:
    void Render(std::span<GameObject* const>) override { throw std::runtime_error("device lost"); }
};

TEST_F(EngineTest, RendererFailureIsLoggedAndTheLoopGoesOn) {
    Testing::LogCapture capture;
    BrokenRenderer renderer;
    Engine engine(EngineOptions{.clock = &clock, .renderer = &renderer});
    engine.Init();
    engine.Step();
    // The second step matters: reaching it and counting its frame shows that the exception from
    // the first didn't leave Step.
    engine.Step();
    EXPECT_TRUE(capture.Contains("device lost"));
    EXPECT_EQ(Time::frameCount, 2);
}

}  // namespace
}  // namespace Quenbrook::Platform
