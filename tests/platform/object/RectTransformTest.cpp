// Rect transform math: rects from anchors and pivot, positions, world corners through scaled and rotated
// parents.
#include <gtest/gtest.h>

#include "platform/object/ObjectTestSupport.h"

namespace Quenbrook::Platform {
namespace {

// Checks the geometry of rect transforms: size and position from anchors and pivot, and the way
// through parents to world coordinates and back. No engine runs here; values are set on a
// transform and the results read straight away, with no frame between. World coordinates have y
// pointing up and start at the root's lower-left corner. Expected numbers mostly build on a 200 x
// 100 parent at the root's centre, so it spans x 380 to 580 and y 220 to 320.
class RectTransformTest : public Testing::ObjectWorldTest {
  protected:
    // A 200 x 100 parent centred in the 960 x 540 root: its world pivot is (480, 270).
    GameObject* MakeParent() {
        GameObject* parent = GameObject::Create("Parent");
        // Anchors and pivot keep their centred defaults, which makes sizeDelta the actual size.
        parent->Transform().sizeDelta = {200, 100};
        return parent;
    }
};

// Compares each component within a thousandth, since scaling and turning leave float rounding
// behind.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct RectCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the object's own pivot, so its corner is at minus pivot times size.
    Rect rect;
    // Where the pivot lies, measured from the parent's pivot.
    Vector2 localPosition;
};

TEST_F(RectTransformTest, RectAndLocalPositionFollowAnchorsAndPivot) {
    // The size is the parent's size times the anchor span, plus sizeDelta. For "top strip" the
    // width is 200 * 1 - 10 = 190 and the height 100 * 0 + 30 = 30. The pivot (.5, 1) then puts
    // the rect at (-95, -30). The anchors lie on the parent's top edge, 50 above its pivot, and
    // the offset of -5 gives a local y of 45.
    const RectCase cases[] = {
        {"centred fixed size",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {40, 20},
         {0, 0},
         {-20, -10, 40, 20},
         {0, 0}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {5, 5}, {0, 0, 40, 20}, {-95, -45}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-100, -50, 200, 100}, {0, 0}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {-10, 30}, {0, -5}, {-95, -30, 190, 30}, {0, 45}},
        {"lower-right pivot", {1, 0}, {1, 0}, {1, 0}, {30, 30}, {-10, 10}, {-30, 0, 30, 30}, {90, -40}},
    };
    GameObject* parent = MakeParent();
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& t = GameObject::Create("Child", parent)->Transform();
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.sizeDelta = c.sizeDelta;
        t.anchoredPosition = c.anchoredPosition;
        ExpectNear(t.rect(), c.rect);
        const Vector3 local = t.localPosition();
        ExpectNear({local.x, local.y}, c.localPosition);
        // Writing the local position back moves the anchored position to the same place.
        t.SetLocalPosition({local.x + 7, local.y - 3, 0});
        ExpectNear(t.anchoredPosition, c.anchoredPosition + Vector2{7, -3});
    }
}

TEST_F(RectTransformTest, RootObjectsAreLaidOutInTheRootRect) {
    RectTransform& t = GameObject::Create("Box")->Transform();
    t.sizeDelta = {100, 50};
    t.anchoredPosition = {10, 20};
    // Corners run clockwise from the lower left. The pivot is at (480 + 10, 270 + 20) = (490,
    // 290), with 50 to either side and 25 above and below.
    const auto corners = t.WorldCorners();
    ExpectNear(corners[0], {440, 265});
    ExpectNear(corners[1], {440, 315});
    ExpectNear(corners[2], {540, 315});
    ExpectNear(corners[3], {540, 265});

    // The new root centre (960, 540) takes effect without touching the box. The size is static, so
    // the fixture's reset puts it back for the next test.
    RectTransform::SetRootSize({1920, 1080});
    ExpectNear(t.WorldPosition(), {970, 560});
}

TEST_F(RectTransformTest, WorldCornersGoThroughScaledAndRotatedParents) {
    GameObject* parent = MakeParent();
    parent->Transform().localScale = {2, 2, 1};
    parent->Transform().localEulerZ = 90;
    RectTransform& child = GameObject::Create("Child", parent)->Transform();
    child.sizeDelta = {10, 10};
    child.anchoredPosition = {10, 0};

    ExpectNear(child.WorldPosition(), {480, 290});  // (10, 0) scaled to (20, 0), turned to (0, 20)
    // The 10 x 10 child doubles to 20 x 20 around (480, 290), so its top edge is at y 300, between
    // the two points tested next.
    ExpectNear(child.WorldRect(), {470, 280, 20, 20});
    EXPECT_TRUE(child.ContainsWorldPoint({480, 299}));
    EXPECT_FALSE(child.ContainsWorldPoint({480, 301}));
    ExpectNear(child.WorldToLocal(child.LocalToWorld({3, -4})), {3, -4});
}

TEST_F(RectTransformTest, StretchedChildFillsItsParent) {
    GameObject* parent = MakeParent();
    RectTransform& child = GameObject::Create("Fill", parent)->Transform();
    child.StretchToParent();
    ExpectNear(child.WorldRect(), {380, 220, 200, 100});
    child.SetSizeWithCurrentAnchors(Axis::Horizontal, 150);
    // The anchors span the parent's 200, so a width of 150 needs a sizeDelta of 150 - 200 = -50.
    EXPECT_FLOAT_EQ(child.sizeDelta.x, -50);
    EXPECT_FLOAT_EQ(child.rect().width, 150);
    child.SetSizeWithCurrentAnchors(Axis::Vertical, 40);
    EXPECT_FLOAT_EQ(child.rect().height, 40);
}

TEST_F(RectTransformTest, ReparentingKeepsLocalOrWorldPlacementAsAsked) {
    GameObject* parent = MakeParent();
    parent->Transform().localScale = {2, 2, 1};
    GameObject* kept = GameObject::Create("KeepsWorld");
    kept->Transform().anchoredPosition = {100, 0};
    GameObject* local = GameObject::Create("KeepsLocal");
    local->Transform().anchoredPosition = {100, 0};

    kept->SetParent(parent, true);
    // Keeping the world placement under a parent of scale 2 means halving both the offset, 100 to
    // 50, and the object's own scale, 1 to 0.5.
    ExpectNear(kept->Transform().WorldPosition(), {580, 270});
    ExpectNear(kept->Transform().anchoredPosition, {50, 0});
    EXPECT_NEAR(kept->Transform().localScale.x, 0.5f, 1e-5f);

    local->SetParent(parent, false);
    ExpectNear(local->Transform().anchoredPosition, {100, 0});
    // The kept offset is now scaled by the parent: 480 + 100 * 2 = 680.
    ExpectNear(local->Transform().WorldPosition(), {680, 270});
}

TEST_F(RectTransformTest, SetWorldPositionPlacesThePivot) {
    GameObject* parent = MakeParent();
    parent->Transform().localEulerZ = 45;
    RectTransform& child = GameObject::Create("Child", parent)->Transform();
    // The offset (20, 30) from the parent's pivot has to be turned back by 45 degrees before it is
    // stored, or the position read back would differ.
    child.SetWorldPosition({500, 300});
    ExpectNear(child.WorldPosition(), {500, 300});
}

TEST_F(RectTransformTest, ChangeCheckReportsEachEditOnce) {
    RectTransform& t = GameObject::Create("Box")->Transform();
    // Uses up whatever a new transform reports, so that the next check starts from a known state.
    t.ChangedSinceLastCheck();
    EXPECT_FALSE(t.ChangedSinceLastCheck());
    // A bare assignment is enough to be noticed; no call has to announce the edit.
    t.localEulerZ = 5;
    EXPECT_TRUE(t.ChangedSinceLastCheck());
    EXPECT_FALSE(t.ChangedSinceLastCheck());
}

}  // namespace
}  // namespace Quenbrook::Platform
