// Animator clips and events, timeline groups and stop callbacks, particle emission.
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Timeline.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Builds a clip that moves x evenly from 0 to 100 over its length and has two events. "half" sits
// at 0.5 seconds whatever the length, so it is the middle only for a clip of one second, the
// length the tests use.
std::shared_ptr<AnimationClip> Clip(float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "clip";
    clip->length = length;
    clip->loop = loop;
    clip->curves.push_back({"", "anchoredPosition.x", {{0, 0}, {length, 100}}});
    clip->events.push_back({0.5f, "half", "", 0, 0, {}});
    clip->events.push_back({length, "end", "", 0, 0, {}});
    return clip;
}

class AnimatorTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        object = GameObject::Create("Effect");
        animator = &object->AddComponent<Animator>();
        // Records the event names in firing order, so the tests can check both the order and the
        // number of events.
        animator->onEvent.AddListener([this](const AnimationEvent& e) { events.push_back(e.functionName); });
    }
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, PlaysAStateMovingCurvesAndFiringEventsOnce) {
    animator->AddState("FavorabillityEffect1", Clip(1, false));
    animator->Play("FavorabillityEffect1");
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(object->Transform().anchoredPosition.x, 25);
    EXPECT_TRUE(events.empty());
    animator->Advance(0.25f);  // reaches 0.5 exactly
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    // Goes to 2.5 s, well past the end of the one-second clip. The end event must still fire,
    // "half" must not repeat, and the pose stays at the last key.
    animator->Advance(2);
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end"}));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(object->Transform().anchoredPosition.x, 100);  // holds the last pose
    animator->Advance(1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndLoopsWrap) {
    animator->AddState("run", Clip(1, true));
    animator->speed = 5;  // forward play runs animations five times faster
    animator->Play("run");
    animator->Advance(0.3f);  // 1.5 s of clip time: half, end, then half again
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end", "half"}));
    EXPECT_TRUE(animator->IsPlaying());
    // 0.3 s at speed 5 is 1.5 s, which wraps to 0.5 in a one-second loop. The tolerance allows for
    // float rounding in that product.
    EXPECT_NEAR(animator->CurrentTime(), 0.5f, 1e-4);
}

TEST_F(AnimatorTest, ReplacedEventsCallTheirCallbacksAtTheClipEnd) {
    animator->AddState("FavorabillityEffect1", Clip(1, false));
    std::string received;
    // The list gives access to the same clip objects the animator plays, so events replaced after
    // AddState still take effect.
    for (const auto& clip : animator->Clips()) {
        clip->events.clear();
        // This event carries its own callback, which receives the event itself; the text parameter
        // is how data reaches it.
        clip->events.push_back({clip->length, "OnCompleteTrigger", "3/2/label", 0, 0,
                                [&](const AnimationEvent& e) { received = e.stringParameter; }});
    }
    animator->Play("FavorabillityEffect1");
    // About 60 steps make one second of game time, so 70 pass the end of the clip with some to
    // spare.
    for (int i = 0; i < 70; ++i) {
        Step();  // the update phase advances it by the frame's game time
    }
    EXPECT_EQ(received, "3/2/label");
}

TEST_F(AnimatorTest, UnknownStateIsLogged) {
    // The capture has to exist before Play, or the message would be missed.
    Testing::LogCapture capture;
    animator->Play("missing");
    EXPECT_TRUE(capture.Contains("missing"));
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, ReenablingPlaysTheDefaultStateFromTheStart) {
    animator->AddState("card", Clip(1, false));
    animator->defaultState = "card";
    animator->enabled = false;
    Step();
    animator->SetEnabled(true);
    // No Play call comes before this: enabling the animator is what starts the default state.
    EXPECT_TRUE(animator->IsPlaying());
    // Moves away from zero, so that the final check tells a restart from a resume.
    animator->Advance(0.6f);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->CurrentTime(), 0);
}

// Sets up two subtitle tracks in one group, each switching a child box with a clip that begins at
// second 1, and a control track outside the group whose clip runs from 0 to 4 seconds.
class TimelineTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        object = GameObject::Create("Director");
        // Both boxes start inactive, so a box found active later was switched on by the timeline.
        MakeBox("Japanese", object, {1, 1})->SetActive(false);
        MakeBox("English", object, {1, 1})->SetActive(false);
        timeline = &object->AddComponent<Timeline>();
        timeline->tracks = {
            {"ja", "Subtitles", TimelineTrackKind::Activation, false, {{1, 2, "Japanese", ""}}},
            {"en", "Subtitles", TimelineTrackKind::Activation, false, {{1, 2, "English", ""}}},
            {"control", "", TimelineTrackKind::Control, false, {{0, 4, "", ""}}},
        };
    }
    GameObject* object = nullptr;
    Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, GroupsListTheirTracksAndMutedTracksDoNothing) {
    EXPECT_EQ(timeline->GroupNames(), std::vector<std::string>{"Subtitles"});
    const auto tracks = timeline->TracksInGroup("Subtitles");
    ASSERT_EQ(tracks.size(), 2u);
    // The group list points at the timeline's own tracks, so muting one here changes what is
    // played.
    tracks[0]->muted = true;  // English is played
    timeline->Play();
    // At 1.5 s both subtitle clips are running, and only the muting keeps the Japanese box off.
    timeline->Advance(1.5);
    EXPECT_FALSE(object->Find("Japanese")->activeSelf());
    EXPECT_TRUE(object->Find("English")->activeSelf());
    // At 3.5 s the clip is over, and the track switches its box off again.
    timeline->Advance(2);
    EXPECT_FALSE(object->Find("English")->activeSelf());
}

TEST_F(TimelineTest, ControlClipEndAndStopCallbacks) {
    int controlStops = 0;
    int stops = 0;
    timeline->controlClipStopped.AddListener([&](const TimelineClip&) {
        ++controlStops;
        // Stops the timeline from inside its own notification. This nested call must not report
        // the same clip a second time, and stopped must still fire just once.
        timeline->Stop();  // what the introduction does: stop the timeline at the control clip's end
    });
    timeline->stopped.AddListener([&] { ++stops; });
    timeline->Play();
    // Three seconds of steps, which is short of the control clip's end at 4 s. The 70 steps below
    // bring the total to about 4.17 s and so pass it.
    for (int i = 0; i < 60 * 3; ++i) {
        Step();
    }
    EXPECT_EQ(controlStops, 0);
    EXPECT_TRUE(timeline->IsPlaying());
    for (int i = 0; i < 70; ++i) {
        Step();
    }
    EXPECT_EQ(controlStops, 1);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(timeline->IsPlaying());
}

TEST_F(TimelineTest, StopInsideAControlClipReportsItsEnd) {
    int controlStops = 0;
    timeline->controlClipStopped.AddListener([&](const TimelineClip&) { ++controlStops; });
    timeline->Play();
    timeline->Advance(1);
    // At 1 s the control clip is still running, so stopping has to report its end. The second Stop
    // finds nothing playing and must add no further report.
    timeline->Stop();
    timeline->Stop();
    EXPECT_EQ(controlStops, 1);
}

class ParticleTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        canvas = MakeCanvas();
        GameObject* object = MakeBox("EffectRain", canvas, {10, 10});
        rain = &object->AddComponent<ParticleSystem>();
        // Nothing is emitted until a test calls Play, so the particle counts start from zero.
        rain->playOnAwake = false;
        // Far longer than the one second the emission test runs, so no particle dies there and the
        // count equals the number emitted.
        rain->startLifetime = 10;
    }
    GameObject* canvas = nullptr;
    ParticleSystem* rain = nullptr;
};

TEST_F(ParticleTest, EmitsAtTheRateMovesAtTheStartSpeedAndStops) {
    rain->emissionRate = 20;
    rain->startSpeed = 50;
    rain->angle = -90;  // downwards
    EXPECT_FALSE(rain->isPlaying());
    rain->Play();
    for (int i = 0; i < 60; ++i) {
        Step();
    }
    // A rate of 20 per second over 60 steps of about 1/60 s gives 20; the margin of one covers a
    // fraction left over between steps.
    EXPECT_NEAR(rain->particleCount(), 20, 1);
    EXPECT_TRUE(rain->isPlaying());
    const Particle& first = rain->Particles().front();
    // At -90 degrees the whole speed points along negative y, so a particle one second old is 50
    // units below its start.
    EXPECT_NEAR(first.position.y, -50 * first.age, 0.5f);
    rain->Stop();
    const int count = rain->particleCount();
    Step();
    EXPECT_EQ(rain->particleCount(), count);  // no new ones; the old ones live on
    EXPECT_FALSE(rain->isPlaying());
    rain->Clear();
    EXPECT_EQ(rain->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetimeAndAreDrawn) {
    rain->startLifetime = 0.5f;
    // With a rate of 0, the three particles from Emit are the only ones, whatever the number of
    // steps.
    rain->emissionRate = 0;
    rain->Emit(3);
    rain->Play();
    Step();
    // Each live particle is drawn as one record in the frame.
    EXPECT_EQ(recorder.Records().size(), 3u);
    // With the step above this makes 41 steps, about 0.68 s, which is past the lifetime of 0.5 s.
    for (int i = 0; i < 40; ++i) {
        Step();
    }
    EXPECT_EQ(rain->particleCount(), 0);
}

}  // namespace
}  // namespace Quenbrook::Platform
