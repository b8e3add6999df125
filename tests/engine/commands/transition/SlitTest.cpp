// The slit drawing object on its own: default names, the reversed run, stopping and ending early.
#include <gtest/gtest.h>

#include "engine/commands/transition/Slit.h"
#include "engine/commands/transition/TransitionFixture.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"

namespace Quenbrook::Testing {
namespace {

using Trasition::Slit;
using Trasition::SlitDirection;
using Trasition::SlitFadeType;

// Drives a single Slit by hand, with no script line choosing its settings. Make builds four bands,
// rightwards, over the whole 960 x 540 surface; a test then starts the run, advances the clock in
// 1/64 s frames and reads the progress, the drawn row and the completion count. The callbacks
// capture the fixture and count in its shared member, so a test that repeats a run has to reset
// it.
class SlitTest : public TransitionFixture {
  protected:
    void SetUp() override {
        TransitionFixture::SetUp();
        Start({"NULL"});
    }
    Platform::GameObject* Make(Slit& slit, SlitFadeType type) {
        return slit.Initialize(Surface(), 4, type, SlitDirection::Right, {1, 0, 0, 1}, {0, 0, -100},
                               {960, 540});
    }
    int completions = 0;
};

TEST_F(SlitTest, EmptyNamesTakeTheDefaultArchiveAndMaterial) {
    Slit slit("", "");
    EXPECT_EQ(slit.assetBundle, "transition");
    // The fixture's archive holds a material under this name as well, so Make can load it.
    EXPECT_EQ(slit.assetName, "slit");
    Platform::GameObject* object = Make(slit, SlitFadeType::Opaque);
    EXPECT_EQ(object->name, "");
    EXPECT_EQ(object->Parent(), Surface());
    EXPECT_EQ(slit.gameObject, object->Id());
    EXPECT_EQ(slit.material->GetFloat("_Split"), 4);
}

// Reversed, a transparent slit runs its progress back from 1 with the opaque type: it looks like the
// uncovering played backwards.
TEST_F(SlitTest, AReversedRunGoesBackFromOneWithTheOtherType) {
    Slit slit("transition", "SlitMaterial001");
    Make(slit, SlitFadeType::Transparent);
    slit.Start(
        1, [this] { ++completions; }, true);
    // Made as Transparent, which is 0, yet the shader is given 1, the opaque type.
    EXPECT_EQ(slit.material->GetFloat("_FadeType"), 1);
    EXPECT_EQ(slit.AnimTime(), 1);
    EXPECT_EQ(SlitRow(4), "################");
    Frames(32);
    EXPECT_FLOAT_EQ(slit.AnimTime(), 0.5f);
    EXPECT_EQ(SlitRow(4), "##..##..##..##..");
    Frames(32);
    EXPECT_EQ(slit.AnimTime(), 0);
    EXPECT_EQ(SlitRow(4), "................");
    EXPECT_EQ(completions, 1);
}

TEST_F(SlitTest, StoppingEndsTheRunAndCompletesItWithOrWithoutTheEndValue) {
    for (bool update : {true, false}) {
        SCOPED_TRACE(update);
        // The counter belongs to the fixture, so the second pass would otherwise start from 1.
        completions = 0;
        Slit slit("transition", "SlitMaterial001");
        Make(slit, SlitFadeType::Opaque);
        slit.Start(
            1, [this] { ++completions; }, false);
        Frames(16);
        slit.Stop(update);
        EXPECT_EQ(completions, 1);
        // 16 frames are 0.25 s of a 1 s run: Stop(true) jumps to the end value 1, Stop(false)
        // leaves the progress at 0.25.
        EXPECT_FLOAT_EQ(slit.AnimTime(), update ? 1.0f : 0.25f);
        Frames(64);
        EXPECT_EQ(completions, 1);  // the tween is gone
    }
}

TEST_F(SlitTest, ASlitThatGoesAwayEndsItsRunWithoutCompleting) {
    {
        Slit slit("transition", "SlitMaterial001");
        Make(slit, SlitFadeType::Opaque);
        slit.Start(
            1, [this] { ++completions; }, false);
        Frames(4);
    }
    // The slit left its scope after 4 frames; 64 more go past the end of the run, where a
    // surviving tween would have called back.
    Frames(64);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace Quenbrook::Testing
