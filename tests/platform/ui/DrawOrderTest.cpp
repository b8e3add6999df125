// Drawing order and hit testing agree: sibling order, canvas sorting, raycast targets, canvas groups.
#include <gtest/gtest.h>

#include "platform/object/CanvasGroup.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Compares the order in which images are drawn with the graphic a raycast finds, since the one
// drawn last at a point should also be the one touched. Draw order is read from the records left
// by a Step, while HitName casts against the current objects and so sees a changed field without
// one. Further tests cover group alpha, skipping the redraw of unchanged frames, and scaling the
// canvas to a smaller output, which is checked on real pixels.
class DrawOrderTest : public UiWorldTest {
  protected:
    Image& AddImage(const char* name, GameObject* parent, Vector2 size, Vector2 at = {}) {
        GameObject* box = MakeBox(name, parent, size, at);
        Image& image = box->AddComponent<Image>();
        // The object and its texture get the same name, so names from draw records and from
        // raycast hits can be compared directly.
        image.sprite = Sprite::Create(Texture::Solid(1, 1, 0xFFFFFFFFu, name));
        return image;
    }
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const auto& record : recorder.Records()) {
            names.push_back(record.name);
        }
        return names;
    }
    std::string HitName(Vector2 at) {
        // The roots are collected anew for each query, so objects created or changed since the
        // last one are taken into account.
        const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
        Graphic* hit = EventSystem::Raycast(at, roots);
        // An empty string stands for no hit at all, so a test must not give an empty name to an
        // image it looks for.
        return hit ? hit->gameObject().name : "";
    }
};

TEST_F(DrawOrderTest, SiblingsDrawInOrderAndCanvasesBySortingOrder) {
    // The front canvas is created first, yet it is drawn last: sortingOrder 10 against 0 decides,
    // not the order of creation.
    GameObject* front = MakeCanvas("Front", 10);
    GameObject* back = MakeCanvas("Back", 0);
    AddImage("F", front, {100, 100});
    AddImage("B1", back, {100, 100});
    AddImage("B2", back, {100, 100});
    Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"B1", "B2", "F"}));
    EXPECT_EQ(HitName({480, 270}), "F");

    // Now -1 puts "Front" behind "Back", and moving B1 to the end of its siblings draws it over
    // B2. The hit changes from F to B1 accordingly.
    front->GetComponent<Canvas>()->sortingOrder = -1;
    back->GetChild(0)->SetAsLastSibling();
    Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"F", "B2", "B1"}));
    EXPECT_EQ(HitName({480, 270}), "B1");
}

TEST_F(DrawOrderTest, NestedCanvasWithOverrideSortingDrawsInItsOwnPlace) {
    GameObject* main = MakeCanvas("Main", 0);
    GameObject* popup = MakeBox("Popup", main, {100, 100});
    Canvas& nested = popup->AddComponent<Canvas>();
    // With the override the popup leaves its parent's place at 0 and sorts among all canvases:
    // Main 0, Other 3, Popup 5.
    nested.overrideSorting = true;
    nested.sortingOrder = 5;
    AddImage("P", popup, {100, 100});
    GameObject* other = MakeCanvas("Other", 3);
    // M is a later sibling of the popup, so in plain sibling order it would cover P. Only the
    // nested canvas's own sorting keeps P on top.
    AddImage("M", main, {100, 100});
    AddImage("O", other, {100, 100});
    Step();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"M", "O", "P"}));
    EXPECT_EQ(HitName({480, 270}), "P");
}

TEST_F(DrawOrderTest, HitsSkipNonTargetsBlockedGroupsAndInactiveObjects) {
    GameObject* canvas = MakeCanvas();
    // The three images are centred on one another. Across x, Below covers 330..630, Middle
    // 380..580 and Top 430..530, so x 555 misses Top but still meets Middle.
    AddImage("Below", canvas, {300, 300});
    Image& middle = AddImage("Middle", canvas, {200, 200});
    Image& top = AddImage("Top", canvas, {100, 100});
    Step();
    EXPECT_EQ(HitName({480, 270}), "Top");
    EXPECT_EQ(HitName({480 + 75, 270}), "Middle");  // outside Top
    EXPECT_EQ(HitName({5, 5}), "");

    top.raycastTarget = false;
    EXPECT_EQ(HitName({480, 270}), "Middle");
    middle.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(HitName({480, 270}), "Below");
    // Raycasts are allowed again before the object is switched off, so the next miss is due to its
    // being inactive and not to the group.
    middle.gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    middle.gameObject().SetActive(false);
    EXPECT_EQ(HitName({480, 270}), "Below");
}

TEST_F(DrawOrderTest, TransparentOverlayStillCatchesTouches) {
    GameObject* canvas = MakeCanvas();
    GameObject* tapArea = MakeBox("TapScreen", canvas, {960, 540});
    tapArea->AddComponent<Image>();
    int downs = 0;
    tapArea->AddComponent<EventTrigger>().AddListener(EventTriggerType::PointerDown,
                                                      [&](PointerEventData&) { ++downs; });
    Image& overlay = AddImage("Overlay", canvas, {960, 540});
    // Full transparency only keeps the overlay from being drawn. It is still a raycast target and
    // takes the touch.
    overlay.color = Color::Clear();
    Step();
    EXPECT_EQ(HitName({100, 100}), "Overlay");
    // The overlay has no trigger, and the area below it is a sibling, not a parent, so the press
    // is not passed on to it.
    Tap({100, 100});
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(recorder.Records().empty() || DrawnNames().back() != "Overlay");  // drawn invisible: skipped
    overlay.gameObject().SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(downs, 1);
}

TEST_F(DrawOrderTest, CanvasGroupAlphaMultipliesIntoDraws) {
    GameObject* canvas = MakeCanvas();
    // The group's alpha is multiplied with the image's own: 0.5 x 0.5 = 0.25 in the draw record.
    canvas->AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& image = AddImage("I", canvas, {10, 10});
    image.color = {1, 1, 1, 0.5f};
    Step();
    ASSERT_EQ(recorder.Records().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.Records()[0].color.a, 0.25f);
}

TEST_F(DrawOrderTest, NothingIsDrawnWhenNothingChanged) {
    GameObject* canvas = MakeCanvas();
    Image& image = AddImage("I", canvas, {10, 10});
    Step();
    // The count is taken after the first draw. Two idle steps must leave it alone, and a single
    // colour change must add exactly one frame.
    const int frames = recorder.FrameCount();
    Step();
    Step();
    EXPECT_EQ(recorder.FrameCount(), frames);
    image.color = {1, 0, 0, 1};  // a plain field write is noticed in the layout phase
    Step();
    EXPECT_EQ(recorder.FrameCount(), frames + 1);
}

TEST_F(UiWorldTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    // The output is half the 960 x 540 reference size in both directions, so the canvas must scale
    // by 0.5 and the box of 200 x 100 fills 100 x 50 pixels.
    OffscreenRenderer offscreen(480, 270);
    UiRenderer tree(offscreen);  // the root rect follows the output size
    GameObject* canvas = MakeCanvas();
    GameObject* box = MakeBox("Red", canvas, {200, 100}, {-380, -220});  // lower-left 0..200 x 0..100
    box->AddComponent<Image>().color = {1, 0, 0, 1};
    GameObject* label = MakeBox("Label", canvas, {100, 20}, {0, 100});
    Text& text = label->AddComponent<Text>();
    text.text = "ab";
    text.fontSize = 20;
    text.color = {0, 1, 0, 1};
    // This test renders with its own UiRenderer and without Step, so it has to apply the scaling
    // itself before drawing.
    canvas->GetComponent<Canvas>()->ApplyScaling();
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    tree.Render(roots);
    EXPECT_FLOAT_EQ(canvas->Transform().localScale.x, 0.5f);
    // ReadPixel counts rows from the top: row 265 of 270 is near the bottom edge, where the box
    // lies.
    EXPECT_EQ(offscreen.ReadPixel(5, 265), (Rgb{255, 0, 0}));
    EXPECT_EQ(offscreen.ReadPixel(95, 225), (Rgb{255, 0, 0}));  // 190 x 90 reference units in
    EXPECT_EQ(offscreen.ReadPixel(105, 215), (Rgb{0, 0, 0}));   // outside
    // "ab" at 20 units = 10 pixels per glyph, box from x 215 (reference 430); line at y 75..85 from the top.
    EXPECT_EQ(offscreen.ReadPixel(220, 80), (Rgb{0, 255, 0}));
    // The glyphs cover x 215..225 and 225..235, so 230 is inside the "b" and 240 is past the end
    // of the text.
    EXPECT_EQ(offscreen.ReadPixel(230, 80), (Rgb{0, 255, 0}));
    EXPECT_EQ(offscreen.ReadPixel(240, 80), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace Quenbrook::Platform
