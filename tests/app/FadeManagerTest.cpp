// The screen fade: its ramp on the frame clock, completion, reversal, restarts and its quad.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/effects/FadeManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using UI::FadeManager;

// Runs the shared fade manager frame by frame and checks its alpha, its handlers and the quad it
// draws. Durations are chosen to be whole numbers of 1/60 s frames, so the tests can state the
// exact frame on which a fade must end. Handlers set a local flag that StepUntil watches to count
// those frames.
class FadeManagerTest : public AppWorldTest {
  protected:
    static float Alpha() { return FadeManager::Instance().Alpha(); }
    // Steps until the handler has run; returns the frames it took.
    int StepUntil(const bool& done, int limit = 100) {
        int frames = 0;
        // The flag is taken by reference, so a handler that sets it during Step ends the loop; the
        // limit keeps a fade that never finishes from hanging the test.
        while (!done && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(FadeManagerTest, FadeInReachesBlackAfterItsDurationAndCallsTheHandlerOnce) {
    int calls = 0;
    bool done = false;
    FadeManager::FadeIn(0.3f, [&] {
        ++calls;
        done = true;
    });
    EXPECT_EQ(Alpha(), 0.0f);
    Step();
    // 0.3 s is 18 frames, so each frame adds 1/18 to the alpha.
    EXPECT_NEAR(Alpha(), 1.0f / 18, 1e-5);
    // The frame stepped above is not in StepUntil's count, hence the + 1.
    EXPECT_EQ(StepUntil(done) + 1, 18);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(FadeManager::Instance().enabled);
    Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Alpha(), 1.0f);  // stays black until reversed
}

TEST_F(FadeManagerTest, ReverseReturnsAlongTheSameRampFromWhereItIs) {
    bool black = false;
    FadeManager::FadeIn(0.3f, [&] { black = true; });
    StepUntil(black);
    bool clear = false;
    FadeManager::Reverse([&] { clear = true; });
    Step(6);
    // Six of the 18 frames back leave an alpha of 12/18, about 0.67.
    EXPECT_NEAR(Alpha(), 1.0f - 6.0f / 18, 1e-4);
    EXPECT_EQ(StepUntil(clear) + 6, 18);
    EXPECT_EQ(Alpha(), 0.0f);

    // Reversed halfway, the fade goes back from the alpha it had.
    bool back = false;
    FadeManager::FadeIn(0.3f, nullptr);
    // Nine of 18 frames bring the alpha to 0.5. Reversing from there takes nine frames, not 18,
    // and the first of them leaves 8/18.
    Step(9);
    FadeManager::Reverse([&] { back = true; });
    Step();
    EXPECT_NEAR(Alpha(), 8.0f / 18, 1e-4);
    EXPECT_EQ(StepUntil(back) + 1, 9);
}

TEST_F(FadeManagerTest, NewFadeRestartsFromItsOwnStartAndReplacesTheHandler) {
    int first = 0, second = 0;
    FadeManager::FadeIn(1.0f, [&] { ++first; });
    Step(30);
    bool done = false;
    FadeManager::Fade(Platform::Color{1, 1, 1, 1}, 1, 0, 0.5f, [&] {
        ++second;
        done = true;
    });
    // The old fade stood halfway; the new one jumps to its own start value at once, before any
    // frame runs.
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(StepUntil(done), 30);
    // The replaced handler is dropped, not called early.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(FadeManager::Instance().gameRenderer.Get()->color.r, 1.0f);  // the fade's own colour
}

TEST_F(FadeManagerTest, ZeroDurationEndsOnTheNextFrame) {
    bool done = false;
    FadeManager::FadeOut(0, [&] { done = true; });
    // Even with no duration the start value holds until a frame runs, and the handler is not
    // called from inside FadeOut.
    EXPECT_EQ(Alpha(), 1.0f);
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(FadeManagerTest, QuadCoversTheScreenAboveEverythingOnThePersistentObject) {
    FadeManager& manager = FadeManager::Instance();
    EXPECT_EQ(manager.gameObject().name, "FadeManager");
    EXPECT_EQ(manager.gameObject().GetComponent<Platform::Canvas>()->sortingOrder, 2000);
    EXPECT_EQ(manager.gameObject().scene, &Platform::SceneLoader::DontDestroyOnLoadScene());
    FadeManager::FadeIn(0.3f, nullptr);
    Step(18);
    const Platform::Rect quad = manager.gameRenderer.Get()->Transform().WorldRect();
    EXPECT_EQ(quad.width, 960);
    EXPECT_EQ(quad.height, 540);
    EXPECT_EQ(manager.gameRenderer.Get()->color.a, 1.0f);
    EXPECT_EQ(manager.gameRenderer.Get()->color.r, 0.0f);
    EXPECT_EQ(manager.durationTime, 0.3f);
    EXPECT_EQ(manager.diffValue, 1.0f);
}

TEST_F(FadeManagerTest, AFadeWhoseQuadWasDestroyedStillEndsAndCallsItsHandler) {
    FadeManager& manager = FadeManager::Instance();
    Platform::GameObject::Destroy(manager.gameObject().Find("Screen"));
    Step(2);  // the quad's object is freed
    bool done = false;
    FadeManager::FadeIn(0.3f, [&] { done = true; });
    EXPECT_EQ(StepUntil(done), 18);
    // The alpha is kept by the manager and not read from the quad, so the ramp runs its full 18
    // frames without one.
    EXPECT_EQ(Alpha(), 1.0f);
}

}  // namespace
}  // namespace Quenbrook::Testing
