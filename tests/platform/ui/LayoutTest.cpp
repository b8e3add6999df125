// Layout groups, size fitters with their notification, and scroll views with clipping.
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// The rect of `object` in world space (root pixels, y up).
Rect World(GameObject* object) {
    return object->Transform().WorldRect();
}

// Gives each layout test an empty canvas. Groups and fitters are configured through plain fields,
// and a Step then applies them before any rect is read.
class LayoutTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        canvas = MakeCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalRowKeepsChildSizesAndAlignsTheRow) {
    // The dialog's button row: 360 x 60, spacing 50, children aligned lower centre.
    GameObject* row = MakeBox("Buttons", canvas, {360, 60});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    group.spacing = 50;
    group.childAlignment = TextAnchor::LowerCenter;
    // Without forced expansion the free 360 - 250 = 110 is not shared out between the buttons. It
    // stays outside them, 55 on each side.
    group.childForceExpandWidth = false;
    GameObject* a = MakeBox("Button01", row, {100, 40});
    GameObject* b = MakeBox("Button02", row, {100, 40});
    Step();
    // Row spans 300..660 x 240..300; the two buttons take 250 of 360, centred.
    EXPECT_FLOAT_EQ(World(a).x, 300 + 55);
    // The second button starts one width and one gap after the first: 100 + 50 = 150.
    EXPECT_FLOAT_EQ(World(b).x, 300 + 55 + 150);
    EXPECT_FLOAT_EQ(World(a).y, 240);  // lower
    EXPECT_FLOAT_EQ(World(a).width, 100);
    EXPECT_FLOAT_EQ(group.PreferredSize(Axis::Horizontal), 250);
}

TEST_F(LayoutTest, HorizontalRowSharesFreeSpaceWhenItControlsSizes) {
    GameObject* row = MakeBox("Row", canvas, {300, 50});
    auto& group = row->AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 10, 5, 5};
    group.spacing = 20;
    // When the group controls the sizes, the children's own 1 x 1 boxes no longer matter, and they
    // share the space left after padding and spacing.
    group.childControlWidth = true;
    group.childControlHeight = true;
    GameObject* a = MakeBox("A", row, {1, 1});
    GameObject* b = MakeBox("B", row, {1, 1});
    GameObject* ignored = MakeBox("Ignored", row, {7, 7});
    // An ignored child takes no share and no gap, and it keeps its own size. If it counted, each
    // of the three would get (300 - 20 - 40) / 3 = 80 instead of 130.
    ignored->AddComponent<LayoutElement>().ignoreLayout = true;
    Step();
    // (300 - 20 padding - 20 spacing) / 2 = 130 each; height 50 - 10.
    EXPECT_FLOAT_EQ(World(a).width, 130);
    EXPECT_FLOAT_EQ(World(b).x, World(row).x + 10 + 130 + 20);
    EXPECT_FLOAT_EQ(World(a).height, 40);
    EXPECT_FLOAT_EQ(World(ignored).width, 7);
}

TEST_F(LayoutTest, GridFillsRowByRowWithFixedColumns) {
    GameObject* page = MakeBox("data0", canvas, {960, 370});
    auto& grid = page->AddComponent<GridLayoutGroup>();
    grid.cellSize = {263, 94};
    grid.spacing = {20, 10};
    // Five cells in three fixed columns make a full row and a second one of two, so cell 3 is the
    // first to start a new row.
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(MakeBox("cell", page, {1, 1}));
    }
    Step();
    const Rect pageRect = World(page);
    EXPECT_FLOAT_EQ(World(cells[0]).x, pageRect.x);
    EXPECT_FLOAT_EQ(World(cells[0]).yMax(), pageRect.yMax());
    EXPECT_FLOAT_EQ(World(cells[2]).x, pageRect.x + 2 * (263 + 20));
    EXPECT_FLOAT_EQ(World(cells[3]).x, pageRect.x);
    // Rows go down while y points up, so the second row's top edge is one cell and one gap lower:
    // 94 + 10 = 104.
    EXPECT_FLOAT_EQ(World(cells[3]).yMax(), pageRect.yMax() - 104);
    EXPECT_FLOAT_EQ(World(cells[4]).width, 263);
    // The preferred size follows from the cells, not from the 960 x 370 page: three columns need
    // 829 and two rows need 198.
    EXPECT_FLOAT_EQ(grid.PreferredSize(Axis::Horizontal), 3 * 263 + 2 * 20);
    EXPECT_FLOAT_EQ(grid.PreferredSize(Axis::Vertical), 2 * 94 + 10);
}

TEST_F(LayoutTest, SizeFitterFollowsTheTextAndNotifiesOnChange) {
    GameObject* message = MakeBox("Message", canvas, {100, 100});
    Text& text = message->AddComponent<Text>();
    text.fontSize = 10;
    // The longest line has 4 characters of 10 each, so the fitted width is 40, and two lines of 10
    // give a height of 20.
    text.text = "abcd\nab";
    auto& fitter = message->AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    auto& notifier = message->AddComponent<RectSizeNotifier>();
    int fitted = 0;
    int noticed = 0;
    fitter.sizeChanged.Subscribe([&](void* sender, const EventArgs&) {
        // Subscribers get the address of the fitter itself as sender, so one handler can serve
        // several fitters and tell them apart.
        EXPECT_EQ(sender, &fitter);
        ++fitted;
    });
    notifier.dimensionsChanged.Subscribe([&](void*, const EventArgs&) { ++noticed; });
    Step();
    EXPECT_FLOAT_EQ(message->Transform().rect().width, 40);
    EXPECT_FLOAT_EQ(message->Transform().rect().height, 20);
    // Width and height both change in this Step, yet each component notifies only once.
    EXPECT_EQ(fitted, 1);
    EXPECT_EQ(noticed, 1);
    Step();
    EXPECT_EQ(fitted, 1);  // nothing changed
    // Now 8 characters make the width 80 and three lines the height 30, which again gives a single
    // notification from each.
    text.text = "abcdefgh\na\nb";
    Step();
    EXPECT_FLOAT_EQ(message->Transform().rect().width, 80);
    EXPECT_FLOAT_EQ(message->Transform().rect().height, 30);
    EXPECT_EQ(fitted, 2);
    EXPECT_EQ(noticed, 2);
}

// Adds a viewport 200 wide over content 600 wide, which leaves 400 to scroll. Its far image starts
// at 400 inside the content, so it is out of view at rest and exactly at the left edge when
// scrolled to the end.
class ScrollTest : public LayoutTest {
  protected:
    void SetUp() override {
        LayoutTest::SetUp();
        view = MakeBox("View", canvas, {200, 100});  // 380..580 x 220..320
        content = MakeBox("Content", view, {600, 100});
        content->Transform().anchorMin = content->Transform().anchorMax = {0, 1};
        // With anchor and pivot at the top left, the content's left edge is the view's left edge
        // plus anchoredPosition.x, so its world x shows the scroll offset directly.
        content->Transform().pivot = {0, 1};
        content->Transform().anchoredPosition = {0, 0};
        far = MakeBox("Far", content, {100, 100});
        far->Transform().anchorMin = far->Transform().anchorMax = {0, 1};
        far->Transform().pivot = {0, 1};
        far->Transform().anchoredPosition = {400, 0};  // starts 200 right of the view
        farImage = &far->AddComponent<Image>();
        scroll = &view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        // Without inertia the content does not glide on after a drag, so exact positions can be
        // checked after one Step.
        scroll->inertia = false;
        Step();
    }
    bool FarDrawn() {
        for (const auto& record : recorder.Records()) {
            // Far is recognised only by its width. Another image drawn 100 wide in these tests
            // would be taken for it.
            if (record.dest.width == 100) {
                return true;
            }
        }
        return false;
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    GameObject* far = nullptr;
    Image* farImage = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ContentOutsideTheViewportIsNeitherDrawnNorHit) {
    EXPECT_FALSE(FarDrawn());
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    EXPECT_EQ(EventSystem::Raycast({800, 270}, roots), nullptr);  // where Far is, outside the view

    // Position 1 moves the content left by the full 400, to x -20. Far then covers 380..480,
    // inside the view, and can be hit at 430.
    scroll->SetHorizontalNormalizedPosition(1);
    Step();
    EXPECT_FLOAT_EQ(World(content).x, 380 - 400);
    EXPECT_TRUE(FarDrawn());
    EXPECT_EQ(EventSystem::Raycast({430, 270}, roots), farImage);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndStopsAtItsEdges) {
    std::vector<float> positions;
    scroll->onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.x); });
    view->AddComponent<Image>();  // something to grab
    PointerDown({560, 270});
    PointerMove({540, 270});  // past the drag threshold
    // The content has followed the whole way from the press, 560 - 460 = 100, including the part
    // used to pass the threshold. That is 100 / 400 = 0.25 of the range.
    PointerMove({460, 270});
    Step();
    EXPECT_FLOAT_EQ(World(content).x, 380 - 100);
    EXPECT_FALSE(positions.empty());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4);
    // The pointer is now 1060 left of the press, but the content stops at 400, where its right
    // edge meets the view's, and the normalized position ends at 1.
    PointerMove({-500, 270});  // far beyond the right edge of the content
    PointerUp({-500, 270});
    Step();
    EXPECT_FLOAT_EQ(World(content).x, 380 - 400);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
}

}  // namespace
}  // namespace Quenbrook::Platform
