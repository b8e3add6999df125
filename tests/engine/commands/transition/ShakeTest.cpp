// "トランジション003": the shake of the camera, the background or one layer, its timing on the real
// clock, its modes and errors.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/NovelException.h"
#include "engine/commands/transition/Transition003.h"
#include "engine/commands/transition/TransitionFixture.h"
#include "engine/layer/LayerManager.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Testing {
namespace {

using NE::LayerManager;
using Platform::GameObject;
using Platform::Vector3;

// A test puts its target at a known origin, plays the line, and records the position after each
// frame with Track. Jumps reduces that record to frame numbers for checking the timing, while
// ExpectWithin checks the distance from the origin.
class ShakeTest : public TransitionFixture {
  protected:
    // Call it after Start and before Play: the shake ends at the place the target had when it
    // began. Without this layer, target 2 stops with "not found layer. index=1".
    GameObject* Background(Vector3 at) {
        GameObject* layer =
            LayerManager::Get<Platform::Image>(NE::LayerItem::BACKGROUND, NE::Layer::BACKGROUND);
        layer->Transform().SetLocalPosition(at);
        return layer;
    }
    // The target's position after each of `frames` frames.
    std::vector<Vector3> Track(GameObject* target, int frames) {
        // The target is looked up by its id after each frame instead of keeping the pointer across
        // frames.
        const uint64_t id = target->Id();
        std::vector<Vector3> positions;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            positions.push_back(GameObject::FromId(id)->Transform().localPosition());
        }
        return positions;
    }
    // The frames (from 1) on which the target jumped.
    static std::vector<int> Jumps(Vector3 origin, const std::vector<Vector3>& positions) {
        // Each position is compared with the one before it, the first with the origin. Positions
        // A, A, B, B, C from origin A give 3 and 5.
        std::vector<int> jumps;
        Vector3 last = origin;
        for (size_t i = 0; i < positions.size(); ++i) {
            // The comparison is exact, so a target must hold its place to the bit between jumps;
            // any drift would count as a jump.
            if (!(positions[i] == last)) {
                jumps.push_back(int(i) + 1);
            }
            last = positions[i];
        }
        return jumps;
    }
    // Checks the first `count` positions, which must not exceed the number recorded. Depth is left
    // out because a jump sets z to 0 whatever the origin's z is.
    static void ExpectWithin(const std::vector<Vector3>& positions, Vector3 origin, float horizontal,
                             float vertical, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            EXPECT_LE(std::fabs(positions[i].x - origin.x), horizontal) << "frame " << i + 1;
            EXPECT_LE(std::fabs(positions[i].y - origin.y), vertical) << "frame " << i + 1;
        }
    }
};

// Frames are 1/64 s; the interval is 4 frames. Time gathers over four frames and the jump comes on the
// frame after; that frame's own time counts towards the next jump.
TEST_F(ShakeTest, TheBackgroundJumpsOncePerIntervalWithinItsRangesAndEndsAtItsOrigin) {
    const Vector3 origin{10, 20, 5};
    // After the keyword come target, layer, horizontal range, vertical range, duration and
    // interval. 0.0625 s is exactly 4 frames of 1/64 s, and both are exact in binary, so the sums
    // of frame times carry no rounding error.
    Start({"トランジション003|2|0|8|4|1|0.0625", "NULL"});
    GameObject* background = Background(origin);
    NE::NovelManager::Play();
    // Drops the events of the start, so that the later checks see only what the shake's end adds.
    Take();
    const std::vector<Vector3> positions = Track(background, 63);
    const std::vector<int> jumps = Jumps(origin, positions);
    ASSERT_FALSE(jumps.empty());
    EXPECT_EQ(jumps.front(), 5);
    for (size_t i = 1; i < jumps.size(); ++i) {
        EXPECT_EQ(jumps[i] - jumps[i - 1], 4) << "jump " << i;
    }
    // Jumps on frames 5, 9, 13 and so on up to 61 make (61 - 5) / 4 + 1 = 15; the next would fall
    // on frame 65, after the end.
    EXPECT_EQ(jumps.size(), 15u);
    ExpectWithin(positions, origin, 8, 4, positions.size());
    // Index 10 is frame 11, between the jumps on 9 and 13, and the origin's z was 5.
    EXPECT_EQ(positions[10].z, 0);  // jumps are flat
    EXPECT_TRUE(Take().empty());
    Frames(1);  // 1 s: the end
    EXPECT_EQ(background->Transform().localPosition(), origin);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
}

// With interval 0 every frame jumps; a range written negative spans the same places as its size.
TEST_F(ShakeTest, AnIntervalOfZeroJumpsOnEveryFrameWithinTheRanges) {
    struct Case {
        const char* line;
        float horizontal;
        float vertical;
    };
    for (const Case& shake :
         {Case{"トランジション003|2|0|8|4|0.25|0", 8, 4}, Case{"トランジション003|2|0|-3|-1|0.25|0", 3, 1}}) {
        SCOPED_TRACE(shake.line);
        const Vector3 origin{0, 0, 0};
        Start({shake.line});
        GameObject* background = Background(origin);
        NE::NovelManager::Play();
        // 0.25 s is 16 frames: 15 of them jump, and the sixteenth puts the target back.
        const std::vector<Vector3> positions = Track(background, 15);
        EXPECT_EQ(Jumps(origin, positions).size(), 15u);
        ExpectWithin(positions, origin, shake.horizontal, shake.vertical, positions.size());
        Frames(1);
        EXPECT_EQ(background->Transform().localPosition(), origin);
    }
}

TEST_F(ShakeTest, ForwardPlayShakesForAFifthOfTheTimeWithAFifthOfTheInterval) {
    const Vector3 origin{3, 4, 0};
    // A fifth of 1 s is 0.2 s, and a fifth of 0.3125 s is 0.0625 s, or 4 frames. Jumps fall on
    // frames 5 and 9; frame 13, at 0.203 s, is already past the end.
    Start({"トランジション003|2|0|8|4|1|0.3125", "テキスト|a"});
    GameObject* background = Background(origin);
    Ctx().AddReadLine(1);
    NE::NovelManager::ForwardStart();
    const std::vector<Vector3> positions = Track(background, 12);  // 0.19 s
    const std::vector<int> jumps = Jumps(origin, positions);
    EXPECT_EQ(jumps, (std::vector<int>{5, 9}));
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "トランジション003");
    Frames(1);  // 0.203 s
    EXPECT_EQ(NE::NovelManager::CurrentCommand()->Keyword(), "テキスト");
    EXPECT_EQ(background->Transform().localPosition(), origin);
}

TEST_F(ShakeTest, TheCameraShakesTheWholeFrame) {
    Platform::Camera& camera = *Platform::Camera::Main();
    const Vector3 origin = camera.Transform().localPosition();
    Run({"トランジション003|1|0|8|6|0.5|0"});
    Take();
    int shiftedFrames = 0;
    // 0.5 s is 32 frames; the loop covers 31, and the one after it ends the shake.
    for (int i = 0; i < 31; ++i) {
        Frames(1);
        const Vector3 at = camera.Transform().localPosition();
        ASSERT_LE(std::fabs(at.x - origin.x), 8);
        ASSERT_LE(std::fabs(at.y - origin.y), 6);
        // The backdrop moves the other way and uncovers the black behind it at one edge.
        const float shift = origin.x - at.x;
        // A shift below one pixel need not uncover a whole column, so such frames are not drawn.
        if (std::fabs(shift) >= 1) {
            Draw();
            // A camera moved left has a positive shift and uncovers the left edge, column 0;
            // otherwise it is column 959. Row 270 is mid-height, out of reach of the vertical
            // range of 6.
            EXPECT_TRUE(IsBlack(shift > 0 ? 0 : 959, 270)) << "frame " << i + 1;
            EXPECT_TRUE(IsWhite(480, 270));
            ++shiftedFrames;
        }
    }
    // Guards against the loop passing without having looked at enough drawn frames.
    EXPECT_GT(shiftedFrames, 10);
    Frames(1);
    EXPECT_EQ(camera.Transform().localPosition(), origin);
    Draw();
    EXPECT_TRUE(RowsWhite(0, 539));
}

TEST_F(ShakeTest, ASceneWithoutACameraGetsOneAtRestForTheShake) {
    GameObject::DestroyImmediate(GameObject::FromId(cameraId));
    Run({"トランジション003|1|0|8|6|0.25|0"});
    Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The fixture's id must follow the new camera, since the one it named has been destroyed.
    cameraId = camera->gameObject().Id();
    EXPECT_EQ(camera->gameObject().name, "Main Camera");
    EXPECT_EQ(camera->gameObject().Parent(), nullptr);
    // Half of the 16 frames that 0.25 s takes, so the view is seen off centre here and at rest
    // after the other half.
    Frames(8);
    EXPECT_NE(camera->ViewOffset(), (Platform::Vector2{0, 0}));
    Frames(8);
    EXPECT_EQ(camera->ViewOffset(), (Platform::Vector2{0, 0}));
}

TEST_F(ShakeTest, OtherTargetsShakeTheLayerOfTheirLayerCode) {
    const Vector3 origin{100, -50, 0};
    Start({"トランジション003|3|5|2|2|0.25|0"});
    // The layer code is target * 100 + layer, so 3 and 5 give 305. Layer 303 shares the target
    // number and must stay where it is.
    GameObject* shaken = PlainLayer(305, origin);
    GameObject* other = PlainLayer(303, origin);
    NE::NovelManager::Play();
    Take();
    const std::vector<Vector3> positions = Track(shaken, 8);
    EXPECT_EQ(Jumps(origin, positions).size(), 8u);
    ExpectWithin(positions, origin, 2, 2, positions.size());
    EXPECT_EQ(other->Transform().localPosition(), origin);
}

TEST_F(ShakeTest, AMissingTargetStopsWithItsError) {
    // No layer is created first. The background is reported as index 1, the other by its code, 3 *
    // 100 + 7 = 307.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"トランジション003|2|0|8|4|1|0", "not found layer. index=1"},
        {"トランジション003|3|7|8|4|1|0", "not found layer. index=307"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(PlayError<GeneralException>(line), message);
        EXPECT_EQ(Ctx().currentLine, 0);
    }
}

TEST_F(ShakeTest, ItLeavesNoUndoLineAndIsLeftOutInSkipPlay) {
    const Vector3 origin{1, 2, 3};
    Start({"NULL", "トランジション003|2|0|8|4|1|0", "NULL"});
    GameObject* background = Background(origin);
    NE::NovelManager::Skip(2);
    EXPECT_EQ(Ctx().currentLine, 2);
    EXPECT_EQ(Ctx().history.Count(), 3u);  // the two NULL lines and line 0 again
    // With interval 0 a running shake would move the target on every frame, so four still frames
    // show that none was started.
    Frames(4);
    EXPECT_EQ(background->Transform().localPosition(), origin);
}

TEST_F(ShakeTest, ATapDoesNotShortenTheShake) {
    Start({"トランジション003|2|0|8|4|0.5|0", "NULL"});
    Background({0, 0, 0});
    NE::NovelManager::Play();
    Take();
    Frames(8);
    EXPECT_TRUE(Tap());
    // 8 and 23 frames make 31 of the 32 in 0.5 s, so the next line may only start on the frame
    // after these.
    Frames(23);
    EXPECT_TRUE(Take().empty());
    Frames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"exec 1 NULL", "complete"}));
}

TEST_F(ShakeTest, BadLinesStopWithTheirMessages) {
    // The line needs the keyword and exactly six values; a wrong count reports the whole line
    // joined by tabs. With the right count, the message names the value that is not a number, and
    // 1e999 is refused because it is out of range.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"トランジション003|2|0|8|4|1", "invalid parameters : トランジション003\t2\t0\t8\t4\t1"},
        {"トランジション003|2|0|8|4|1|0|0", "invalid parameters : トランジション003\t2\t0\t8\t4\t1\t0\t0"},
        {"トランジション003|bg|0|8|4|1|0", "invalid number. value=bg"},
        {"トランジション003|2|0|wide|4|1|0", "invalid number. value=wide"},
        {"トランジション003|2|0|8|4|long|0", "invalid number. value=long"},
        {"トランジション003|2|0|8|4|1|1e999", "invalid number. value=1e999"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(PlayError<ScriptDataException>(line), message);
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
