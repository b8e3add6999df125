// Routines: when they start, what each wait resumes on, nesting, stopping and errors.
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

// Drives the static Routines scheduler by hand, without an engine: Frame advances Time, then
// resumes the waits of the frame phase, then those of the end of the frame. The coroutines report
// through references to the trace member or to locals of a test, so none may be resumed once its
// test has returned. Scheduler and clocks are shared by all the tests, which is why SetUp stops
// every routine and resets the time, and TearDown stops whatever a test left waiting.
class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Routines::StopAll();
        Time::Reset();
    }
    void TearDown() override { Routines::StopAll(); }

    // One frame as the frame loop runs it: advance the clocks, resume routines, end the frame.
    void Frame(double seconds = 1.0 / 60) {
        // The clocks move first, so a wait that falls due within this step is resumed in the same
        // step, not a frame late.
        Time::Advance(seconds);
        Routines::ResumeFrame();
        Routines::ResumeEndOfFrame();
    }

    std::vector<std::string> trace;
};

Routine Steps(std::vector<std::string>& trace) {
    trace.push_back("start");
    co_await NextFrame{};
    trace.push_back("frame 1");
    co_await NextFrame{};
    trace.push_back("frame 2");
}

TEST_F(RoutineTest, RunsToFirstWaitAtStartThenOneStepPerFrame) {
    const RoutineId id = Routines::Start(Steps(trace));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    Frame();
    EXPECT_EQ(trace.back(), "frame 1");
    EXPECT_TRUE(Routines::IsRunning(id));
    Frame();
    EXPECT_EQ(trace.back(), "frame 2");
    // The second frame runs the body past its last wait to its end, and the id stops counting as
    // running at once, without a further frame.
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(Routines::Count(), 0u);
}

Routine Immediate(int& runs) {
    ++runs;
    co_return;
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsEndsInsideStart) {
    int runs = 0;
    // The body ends before Start returns, so nothing is left to stop or query, and Start gives 0
    // in place of an id.
    EXPECT_EQ(Routines::Start(Immediate(runs)), 0u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

Routine WaitGame(double seconds, bool& done) {
    co_await WaitForSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, WaitForSecondsCountsScaledGameTime) {
    bool done = false;
    Routines::Start(WaitGame(0.3, done));
    // 17 frames make about 0.283 s, just short of the 0.3 s asked for.
    for (int frame = 0; frame < 17; ++frame) {
        Frame();
    }
    EXPECT_FALSE(done);
    Frame();  // 18 frames of 1/60 s make 0.3 s, despite rounding
    EXPECT_TRUE(done);

    done = false;
    // At scale 0 the 30 frames pass 0.5 s of real time but no game time, so even a 0.1 s wait
    // stays pending. Back at scale 1, six frames supply the whole 0.1 s.
    Time::timeScale = 0;
    Routines::Start(WaitGame(0.1, done));
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_FALSE(done) << "game time is paused";
    Time::timeScale = 1;
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
    }
    EXPECT_TRUE(done);
}

Routine WaitReal(bool& done) {
    co_await WaitForSecondsRealtime{0.1};
    done = true;
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    bool done = false;
    Time::timeScale = 0;
    Routines::Start(WaitReal(done));
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
    }
    EXPECT_TRUE(done);
}

Routine Child(std::vector<std::string>& trace) {
    trace.push_back("child start");
    co_await NextFrame{};
    trace.push_back("child end");
}

Routine Parent(std::vector<std::string>& trace) {
    trace.push_back("parent start");
    // The child starts at once and runs to its own first wait, so both start entries are in the
    // trace before any frame. When the child ends, the parent goes on within the same resume.
    co_await Child(trace);
    trace.push_back("parent after child");
    co_await EndOfFrame{};
    trace.push_back("parent end of frame");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    Routines::Start(Parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start"}));
    // The phases are called one by one instead of through Frame, so that the trace can be checked
    // between them: the parent must have passed the child but still be held at its EndOfFrame
    // wait.
    Time::Advance(1.0 / 60);
    Routines::ResumeFrame();
    EXPECT_EQ(trace.back(), "parent after child");
    Routines::ResumeEndOfFrame();
    EXPECT_EQ(trace.back(), "parent end of frame");
    EXPECT_EQ(Routines::Count(), 0u);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopAllOfEndsOnlyThatOwnersRoutines) {
    int a = 0;
    int b = 0;
    // Both owners hold the same value on purpose: routines are matched to an owner by address, so
    // StopAllOf must not mix up the two.
    const int ownerA = 0;
    const int ownerB = 0;
    Routines::Start(Forever(a), &ownerA);
    const RoutineId idB = Routines::Start(Forever(b), &ownerB);
    Frame();
    Routines::StopAllOf(&ownerA);
    Frame();
    Frame();
    // Forever counts once inside Start and once per resumed frame: a gets 1 + 1 before its owner's
    // routines are stopped, b gets 1 + 3.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(Routines::IsRunning(idB));
}

// Start returns the id only after the body has reached its first wait, so the routine can't be
// given it as an argument. It reads this variable after that wait, when the test has filled it in.
RoutineId selfId = 0;
Routine StopsItself(int& after) {
    co_await NextFrame{};
    Routines::Stop(selfId);
    ++after;  // runs on to the next wait
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int after = 0;
    selfId = Routines::Start(StopsItself(after));
    Frame();
    EXPECT_FALSE(Routines::IsRunning(selfId));
    Frame();
    // Stopping doesn't cut off the step in progress, so the first increment happens. The second
    // lies behind another wait, and the next frame no longer resumes the routine.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Routines::Count(), 0u);
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Testing::LogCapture log;
    int ticks = 0;
    // The failing routine is started ahead of the counting one, so the test also shows that an
    // exception doesn't keep later routines from being resumed in that frame.
    Routines::Start(Throws());
    Routines::Start(Forever(ticks));
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("broken routine"));
    EXPECT_EQ(log.Entries().front().type, LogType::Exception);
    // One tick inside Start and one for each of the two frames, the frame of the exception
    // included.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Routines::Count(), 1u);
}

Routine Until(const bool& flag, bool& done) {
    co_await WaitUntil{[&flag] { return flag; }};
    done = true;
}

TEST_F(RoutineTest, WaitUntilResumesAtTheFirstFrameItHolds) {
    bool flag = false;
    bool done = false;
    Routines::Start(Until(flag, done));
    Frame();
    EXPECT_FALSE(done);
    flag = true;
    Frame();
    EXPECT_TRUE(done);
}

Routine StartsAnother(std::vector<std::string>& trace) {
    co_await NextFrame{};
    // Steps runs to its first wait inside this call, while the scheduler is still resuming the
    // frame. It must not be picked up again by that same pass, or "frame 1" would appear a frame
    // early.
    Routines::Start(Steps(trace));
    co_await NextFrame{};
}

TEST_F(RoutineTest, ARoutineStartedDuringThePhaseWaitsForTheNextFrame) {
    Routines::Start(StartsAnother(trace));
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    Frame();
    EXPECT_EQ(trace.back(), "frame 1");
}

Routine WaitsGame(double seconds) {
    co_await WaitForSeconds{seconds};
}
Routine WaitsReal(double seconds) {
    co_await WaitForSecondsRealtime{seconds};
}
Routine WaitsForever() {
    co_await WaitUntil{[] { return false; }};
}

// A loop that leaves out idle frames asks when the next routine is due; waking then must match stepping.
TEST_F(RoutineTest, TheNextDueRoutineIsTheEarliestWakeOnEachClock) {
    Routines::Due due = Routines::NextDue();
    EXPECT_FALSE(due.everyFrame);
    EXPECT_EQ(due.gameTime, std::numeric_limits<double>::infinity());
    EXPECT_EQ(due.realTime, std::numeric_limits<double>::infinity());

    // Moves both clocks to 0.5 first, which shows that due times are points on each clock and not
    // remaining seconds: 0.5 + 1 = 1.5 for the shorter game wait and 0.5 + 0.25 = 0.75 for the
    // real one.
    Frame(0.5);
    Routines::Start(WaitsGame(2));
    Routines::Start(WaitsGame(1));
    const RoutineId real = Routines::Start(WaitsReal(0.25));
    due = Routines::NextDue();
    EXPECT_FALSE(due.everyFrame);
    EXPECT_DOUBLE_EQ(due.gameTime, 1.5);
    EXPECT_DOUBLE_EQ(due.realTime, 0.75);
    Frame(0.25);
    EXPECT_FALSE(Routines::IsRunning(real)) << "resumed at the moment it was due";
    EXPECT_EQ(Routines::NextDue().realTime, std::numeric_limits<double>::infinity());

    std::vector<std::string> steps;
    const RoutineId frames = Routines::Start(Steps(steps));
    EXPECT_TRUE(Routines::NextDue().everyFrame) << "the next frame";
    Routines::Stop(frames);
    EXPECT_FALSE(Routines::NextDue().everyFrame);
    // A condition can't tell in advance when it will hold, so one such wait is enough to forbid
    // skipping frames.
    Routines::Start(WaitsForever());
    EXPECT_TRUE(Routines::NextDue().everyFrame) << "a condition is tested every frame";
}

}  // namespace
}  // namespace Quenbrook::Platform
