// Tweens: end values, completion, loops, ping-pong, delays, cancelling and the easing curves.
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Tween.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

// Steps the static Tween system by hand: Frames calls Tween::Update with the same game and real
// time for each step, and callbacks write into locals of the test. Where the two clocks must
// differ, a test calls Update itself. Running tweens are shared by all the tests and may hold
// references to locals that are gone, so they are cancelled before and after each test, ahead of
// the next Update. The EaseTest cases need no tweens and check the curves directly.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Tween::CancelAll(); }
    void TearDown() override { Tween::CancelAll(); }

    static void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            Tween::Update(seconds, seconds);
        }
    }
};

TEST_F(TweenTest, ReachesExactlyTheEndValueAndCompletesOnce) {
    std::vector<float> values;
    int completions = 0;
    // The setters can be chained because each hands back the tween's description. The id is copied
    // out at the end, since it is what the later queries need.
    const int id = Tween::Value(0.3f, 0.7f, 0.5, [&](float v) { values.push_back(v); })
                       .SetEase(Ease::OutQuart)
                       .SetOnComplete([&] { ++completions; })
                       .id;
    EXPECT_TRUE(Tween::IsTweening(id));
    Frames(8);
    // 0.5 s in steps of 0.1 s gives five updates. The other three of the eight frames must neither
    // call the setter nor complete the tween again.
    ASSERT_EQ(values.size(), 5u);
    // Compared exactly, not with a tolerance: the last update has to deliver the end value itself,
    // without rounding from the interpolation.
    EXPECT_EQ(values.back(), 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(id));
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, LinearProgressFollowsTime) {
    float value = -1;
    Tween::Value(0.0f, 10.0f, 1.0, [&](float v) { value = v; });
    Frames(3);
    EXPECT_NEAR(value, 3.0f, 1e-4);
}

TEST_F(TweenTest, ColourAndVectorTweensInterpolateEachChannel) {
    Color colour;
    Vector2 position;
    Tween::Value(Color{1, 1, 1, 0}, Color{1, 0, 0, 1}, 1.0, [&](Color c) { colour = c; });
    Tween::Value(Vector2{0, 0}, Vector2{100, -50}, 1.0, [&](Vector2 p) { position = p; });
    Frames(5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4);
    EXPECT_NEAR(position.x, 50.0f, 1e-3);
    EXPECT_NEAR(position.y, -25.0f, 1e-3);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForItsLoopCount) {
    std::vector<float> values;
    int completions = 0;
    Tween::Value(0.0f, 1.0f, 0.2, [&](float v) { values.push_back(v); }).SetPingPong(2).SetOnComplete([&] {
        ++completions;
    });
    Frames(6);
    // Each direction counts as one loop, so two loops are one trip there and back. A leg of 0.2 s
    // takes two frames, which gives four values, and the last two of the six frames add none.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ForeverLoopsUntilCancelled) {
    int updates = 0;
    int completions = 0;
    const int id = Tween::Value(0.0f, 1.0f, 0.1, [&](float) { ++updates; })
                       .SetLoops(-1)
                       .SetOnComplete([&] { ++completions; })
                       .id;
    // Each 0.1 s frame covers one whole loop and calls the setter once, hence 50 updates. A plain
    // Cancel then ends the tween without calling its completion.
    Frames(50);
    EXPECT_TRUE(Tween::IsTweening(id));
    Tween::Cancel(id);
    Frames(2);
    EXPECT_EQ(updates, 50);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DelayHoldsTheTweenBack) {
    float value = -1;
    // The start value of -1 lies outside the tween's range, so it shows that not even the value 0
    // is applied during the delay. After two frames 0.2 s of the 0.3 s have passed; after five,
    // the delay and the 0.2 s of movement are both over.
    Tween::Value(0.0f, 1.0f, 0.2, [&](float v) { value = v; }).SetDelay(0.3);
    Frames(2);
    EXPECT_EQ(value, -1);
    Frames(3);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, CancelCanCallTheCompletionAndCancelAllOfTouchesOneOwner) {
    int completions = 0;
    const int first = Tween::Value(0.0f, 1.0f, 1.0, nullptr).SetOnComplete([&] { ++completions; }).id;
    // The second argument asks for the completion to be called although the tween is cut short.
    // The tween has no value callback, which is allowed.
    Tween::Cancel(first, true);
    EXPECT_EQ(completions, 1);

    // Equal values again, as an owner is known by its address.
    const int ownerA = 0;
    const int ownerB = 0;
    Tween::Value(0.0f, 1.0f, 1.0, nullptr).SetOwner(&ownerA);
    Tween::Value(0.0f, 1.0f, 1.0, nullptr).SetOwner(&ownerA);
    const int kept = Tween::Value(0.0f, 1.0f, 1.0, nullptr).SetOwner(&ownerB).id;
    Tween::CancelAllOf(&ownerA);
    EXPECT_EQ(Tween::RunningCount(), 1);
    EXPECT_TRUE(Tween::IsTweening(kept));
}

TEST_F(TweenTest, ACompletionMayStartAndCancelTweens) {
    float second = -1;
    int otherId = Tween::Value(0.0f, 1.0f, 10.0, nullptr).id;
    // This completion runs inside Tween::Update, so it removes one tween and adds another while
    // the running ones are being processed.
    Tween::Value(0.0f, 1.0f, 0.1, nullptr).SetOnComplete([&] {
        Tween::Cancel(otherId);
        Tween::Value(5.0f, 6.0f, 0.1, [&](float v) { second = v; });
    });
    Frames(1);
    EXPECT_EQ(second, -1) << "a tween started during the update moves in the next one";
    EXPECT_FALSE(Tween::IsTweening(otherId));
    Frames(1);
    EXPECT_EQ(second, 6.0f);
}

TEST_F(TweenTest, AnErrorInACallbackIsLoggedAndOthersGoOn) {
    Testing::LogCapture log;
    float value = 0;
    // The failing tween comes first, so its exception would keep the second from being updated if
    // it left the loop.
    Tween::Value(0.0f, 1.0f, 0.1, [](float) { throw std::runtime_error("bad update"); });
    Tween::Value(0.0f, 1.0f, 0.1, [&](float v) { value = v; });
    Frames(1);
    EXPECT_TRUE(log.Contains("bad update"));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, IgnoreTimeScaleUsesRealTime) {
    float value = 0;
    Tween::Value(0.0f, 1.0f, 0.2, [&](float v) { value = v; }).SetIgnoreTimeScale(true);
    // No game time passes here. The 0.1 s of real time is half of the 0.2 s duration.
    Tween::Update(0, 0.1);
    EXPECT_NEAR(value, 0.5f, 1e-5);
}

// A loop that leaves out idle frames asks when the next tween ends: completing then must match stepping.
TEST_F(TweenTest, TheNextEndCountsDelaysLoopsAndTheClockOfEachTween) {
    EXPECT_EQ(Tween::NextEnd().gameSeconds, std::numeric_limits<double>::infinity());
    int completions = 0;
    Tween::Value(0.0f, 1.0f, 0.5, nullptr).SetDelay(0.25).SetLoops(3).SetOnComplete([&] { ++completions; });
    Tween::Value(0.0f, 1.0f, 3.0, nullptr).SetIgnoreTimeScale(true);
    Tween::Value(0.0f, 1.0f, 0.1, nullptr).SetLoops(-1);
    // 0.25 s of delay plus three loops of 0.5 s. The endless tween is left out, or its 0.1 s loop
    // would be the nearest end.
    EXPECT_DOUBLE_EQ(Tween::NextEnd().gameSeconds, 1.75);
    EXPECT_DOUBLE_EQ(Tween::NextEnd().realSeconds, 3.0);
    Tween::Update(1.0, 0.5);
    // These are seconds still to go, not points in time: 1.75 - 1.0 on the game clock and 3.0 -
    // 0.5 on the real one.
    EXPECT_DOUBLE_EQ(Tween::NextEnd().gameSeconds, 0.75);
    EXPECT_DOUBLE_EQ(Tween::NextEnd().realSeconds, 2.5);
    Tween::Update(0.74, 0.74);
    EXPECT_EQ(completions, 0);
    Tween::Update(0.01, 0.01);
    EXPECT_EQ(completions, 1) << "ends when it said it would";
    EXPECT_EQ(Tween::NextEnd().gameSeconds, std::numeric_limits<double>::infinity())
        << "the tween that repeats forever never ends";

    Tween::Value(0.0f, 1.0f, 0, nullptr);
    EXPECT_EQ(Tween::NextEnd().gameSeconds, 0.0) << "a tween of no time ends at the next update";
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so Linear must stay its first value and InOutBounce its last, with
    // no gaps between. A curve added outside that range would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0), 0) << e;
        EXPECT_EQ(Evaluate(ease, 1), 1) << e;
        // Just before the end the curve must already be close to 1. This catches one that only
        // gets there through special handling of t = 1.
        EXPECT_NEAR(Evaluate(ease, 0.999f), 1, 0.05) << e;
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked out from the formulas: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InOutCubic at 0.25
    // is 4 * 0.25^3 = 0.0625. InOutCubic is sampled on both sides of the middle because each half
    // has its own formula.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::OutQuart, 0.5f, 1 - 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f}, {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutQuad, 0.5f, 0.5f},        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
