// The still viewer through the real scenes: the seen variants side by side, paging by swipes and arrows,
// the blinking arrows, and the tap that returns to the gallery.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "screens/menu/gallery/GalleryTestSupport.h"
#include "screens/menu/gallery/GalleryThumbnailView.h"

namespace Quenbrook::Testing {
namespace {

// Drives the still viewer with scripted touches and checks what it leaves in the scene and in the
// static gallery models. Each test records the seen variants first, then opens the viewer, either
// through the gallery with a tap and a fade or directly from the model. Swipes and taps then start
// moves, time is advanced past them, and the strip's offset, its child pictures and the arrows'
// alpha are read back. The shared buttonFlg is false while a move runs and true again once the
// viewer takes input.
class GalleryThumbnailScreenTest : public GalleryTest {
  protected:
    // Opens the viewer on `still` of character 1 from the gallery, as a tap on its thumbnail does.
    void OpenViewer(const std::string& still) {
        // The thumbnail is looked up on page 0 and dereferenced at once, so the still has to be on
        // the gallery's first page. Its button must also be interactable, or the tap opens nothing
        // and the assertion below fails.
        OpenGallery(1);
        Tap(*Thumbnail(0, still));
        WaitForSceneChange();
        ASSERT_TRUE(IsOpen("GalleryThumbnail"));
    }
    // The viewer alone, loaded without a fade, so that its first frame is known: it starts in the second.
    void OpenViewerAlone(const std::string& still) {
        // The model is filled before the load because the new scene takes its character and still
        // from there. Without a fade there is no scene change to wait for, only the two frames.
        GalleryThumbnailModel::charId = 1;
        GalleryThumbnailModel::charThumbnail = still;
        SceneManager::LoadScene("GalleryThumbnail", false, Platform::LoadMode::Single);
        Frames(2);
    }
    static GameObject* ViewerObject(const std::string& path) {
        return Object("GalleryThumbnail", "MainCanvas/BasePanel/" + path);
    }
    static GalleryThumbnailView& Viewer() {
        return *Scene("GalleryThumbnail")->FindObject("MainScript")->GetComponent<GalleryThumbnailView>();
    }
    static float StripX() { return ViewerObject("fixedPanel")->Transform().anchoredPosition.x; }
    // Lists the strip's children in order as "object=sprite". A child without a sprite becomes
    // "(none)", so one comparison covers the order, the number of pictures and a picture that
    // failed to load.
    static std::vector<std::string> PictureNames() {
        std::vector<std::string> names;
        GameObject* strip = ViewerObject("fixedPanel");
        for (int i = 0; i < strip->ChildCount(); ++i) {
            const auto& sprite = strip->GetChild(i)->GetComponent<Platform::Image>()->sprite;
            names.push_back(strip->GetChild(i)->name + "=" + (sprite ? sprite->name : "(none)"));
        }
        return names;
    }
    static float ArrowAlpha(const char* name) {
        return ViewerObject(name)->GetComponent<Platform::Image>()->color.a;
    }
    // The extra 0.1 s carries the clock past the end of the move, so the strip is at its final
    // offset when it is read.
    void WaitForViewerMove() { Advance(GalleryThumbnailView::MOVE_SECONDS + 0.1); }
};

TEST_F(GalleryThumbnailScreenTest, ShowsTheSeenVariantsSideBySideAtFullSize) {
    // The list is out of order on purpose for the check below: of the four entries only 02_03 and
    // 02_01 belong to still 02, and they appear in the order recorded, not sorted and not starting
    // with the variant that was tapped.
    Seen(1, {"02_03", "01_01", "02_01", "05_01"});
    OpenViewer("001_02_01");
    EXPECT_EQ(PictureNames(), (std::vector<std::string>{"still0=st_001_02_03", "still1=st_001_02_01"}));
    GameObject* strip = ViewerObject("fixedPanel");
    for (int i = 0; i < 2; ++i) {
        GameObject& picture = *strip->GetChild(i);
        EXPECT_EQ(picture.Transform().anchoredPosition.x, 960.0f * float(i));
        EXPECT_EQ(picture.Transform().rect().width, 960);
        EXPECT_EQ(picture.Transform().rect().height, 540);
        EXPECT_EQ(picture.GetComponent<Platform::Image>()->sprite->Width(), 960);
    }
    EXPECT_EQ(Viewer().imageWidth, 960);
    EXPECT_EQ(Viewer().totalWidth, 1920);
    // The first picture fills the screen; the arrows are drawn over the strip.
    EXPECT_EQ(strip->GetChild(0)->Transform().WorldRect().x, 0);
    GameObject& panel = *ViewerObject("fixedPanel")->Parent();
    EXPECT_EQ(panel.GetChild(panel.ChildCount() - 1)->name, "RightAnnounce");
    EXPECT_EQ(panel.GetChild(panel.ChildCount() - 2)->name, "LeftAnnounce");
}

TEST_F(GalleryThumbnailScreenTest, SwipesAndArrowsPageThroughTheVariantsAndStopAtBothEnds) {
    Seen(1, {"02_01", "02_02", "02_03"});
    OpenViewer("001_02_01");
    GameObject& left = *ViewerObject("LeftAnnounce");
    GameObject& right = *ViewerObject("RightAnnounce");
    struct Step {
        const char* what;
        std::function<void()> act;
        int picture;
    };
    // The steps share one viewer, and each starts from the picture the step before it left: 0, 0,
    // 1, 2, 2, 2, 1, 1, 0. Moving or removing a step changes the expected picture of those after
    // it.
    const std::vector<Step> steps = {
        {"previous on the first", [&] { Swipe(SlideDirection::Right); }, 0},
        {"left arrow on the first", [&] { Tap(left); }, 0},
        {"a swipe to the left", [&] { Swipe(SlideDirection::Left); }, 1},
        {"right arrow", [&] { Tap(right); }, 2},
        {"next on the last", [&] { Swipe(SlideDirection::Left); }, 2},
        {"right arrow on the last", [&] { Tap(right); }, 2},
        {"left arrow", [&] { Tap(left); }, 1},
        {"a swipe down",
         [&] {
             // A vertical slide of 350 pixels does not page, and it is too long to count as the
             // tap that closes the viewer.
             Slide({480, 450}, {480, 100});
         },
         1},
        {"a swipe to the right", [&] { Swipe(SlideDirection::Right); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        WaitForViewerMove();
        // Each picture is 960 wide and the strip moves left to show later ones, so picture 2
        // stands at -1920.
        EXPECT_EQ(StripX(), -960.0f * float(step.picture));
        EXPECT_EQ(Viewer().ShownPicture(), step.picture);
        EXPECT_TRUE(GalleryThumbnailModel::buttonFlg);
        EXPECT_TRUE(IsOpen("GalleryThumbnail"));  // neither swipes nor arrows leave the viewer
    }
}

TEST_F(GalleryThumbnailScreenTest, AMoveIsLinearAndRefusesOthersUntilItEnds) {
    Seen(1, {"02_01", "02_02", "02_03"});
    OpenViewer("001_02_01");
    Swipe(SlideDirection::Left);
    EXPECT_FALSE(GalleryThumbnailModel::buttonFlg);
    Advance(0.4);
    // A linear move covers 960 pixels in 0.8 s, or 1200 a second, which gives -480 after 0.4 s.
    // The tolerance of 30 pixels is 0.025 s of travel and absorbs the frame steps.
    EXPECT_NEAR(StripX(), -480, 30);
    Swipe(SlideDirection::Left);  // ignored: the strip is moving
    // Calls the move directly, so the refusal is tested without the touch handling too. If the
    // swipe had been accepted the strip would head for -1920, and if this call had been, for 0;
    // ending on -960 rules out both.
    Viewer().moveObject(SlideDirection::Right);
    Advance(0.5);
    EXPECT_EQ(StripX(), -960);
    EXPECT_TRUE(GalleryThumbnailModel::buttonFlg);
}

TEST_F(GalleryThumbnailScreenTest, AStillWithOneSeenVariantCannotBePaged) {
    // Only the second variant of still 06 is recorded. The gallery names the thumbnail after the
    // first variant and keeps it locked, so no tap can open this viewer and it has to be loaded
    // directly.
    Seen(1, {"06_02", "03_01"});
    OpenGallery(1);
    EXPECT_FALSE(Thumbnail(0, "001_06_01")->GetComponent<Platform::Button>()->interactable);
    OpenViewerAlone("001_06_01");  // the viewer itself shows what was seen, even without the first
    EXPECT_EQ(PictureNames(), (std::vector<std::string>{"still0=st_001_06_02"}));
    for (const SlideDirection direction : {SlideDirection::Left, SlideDirection::Right}) {
        Swipe(direction);
        // Read before any waiting: the flag is still true right after the swipe, so no move was
        // started at all, rather than one that ended where it began.
        EXPECT_TRUE(GalleryThumbnailModel::buttonFlg);
        WaitForViewerMove();
        EXPECT_EQ(StripX(), 0);
    }
}

TEST_F(GalleryThumbnailScreenTest, OnlyATapOfAtMostFortyPixelsReturnsToTheGallery) {
    struct Case {
        float distance;
        bool returns;
    };
    // 40 and 41 mark the two sides of the limit. The longer slides go to the right on the first
    // picture, where there is no page to go back to, so they neither page nor leave.
    for (const Case& c :
         {Case{0, true}, Case{40, true}, Case{41, false}, Case{120, false}, Case{300, false}}) {
        SCOPED_TRACE(c.distance);
        Seen(1, {"01_01", "01_02"});
        OpenViewer("001_01_01");
        Slide({400, 200}, {400 + c.distance, 200});
        // Waits the full fade for the slides that must not return as well, so a change that
        // started wrongly would have finished and be noticed.
        WaitForSceneChange();
        EXPECT_EQ(IsOpen("Gallery"), c.returns);
        EXPECT_EQ(IsOpen("GalleryThumbnail"), !c.returns);
        if (c.returns) {
            EXPECT_EQ(SceneManager::fromScene, "");  // the gallery's load used it for the music
        }
    }
}

TEST_F(GalleryThumbnailScreenTest, TheArrowsBlinkAndFadeAndShowAgainAfterAMove) {
    Seen(1, {"01_01", "01_02"});
    OpenViewerAlone("001_01_01");
    EXPECT_NEAR(ArrowAlpha("LeftAnnounce"), 1, 0.05f);
    // The seconds are steps from the check before, not totals: the alpha is near 0.2 after one
    // second, 1 after two and 0 after three. Opening the viewer without a fade is what makes these
    // times predictable.
    const std::pair<double, float> blink[] = {{1.0, 0.2f}, {1.0, 1.0f}, {1.0, 0.0f}};
    for (const auto& [seconds, alpha] : blink) {
        Advance(seconds);
        EXPECT_NEAR(ArrowAlpha("LeftAnnounce"), alpha, 0.05f);
        EXPECT_NEAR(ArrowAlpha("RightAnnounce"), alpha, 0.05f);
    }
    Tap(*ViewerObject("RightAnnounce"));  // faded out, still there to tap
    WaitForViewerMove();
    EXPECT_EQ(StripX(), -960);
    EXPECT_GT(ArrowAlpha("LeftAnnounce"), 0.8f);
    EXPECT_TRUE(IsOpen("GalleryThumbnail"));
}

TEST_F(GalleryThumbnailScreenTest, AVariantWhosePictureIsMissingIsBlackAndTheOthersShow) {
    Seen(1, {"02_01", "02_02"});
    // Has to happen before the viewer opens and loads its pictures. The file removed is the copy
    // in the test's temporary folder.
    std::filesystem::remove(ArchiveFile("steel/st_001_02_02"));
    OpenViewer("001_02_01");
    EXPECT_EQ(PictureNames(), (std::vector<std::string>{"still0=st_001_02_01", "still1=(none)"}));
    EXPECT_EQ(ViewerObject("fixedPanel/still1")->GetComponent<Platform::Image>()->color,
              Platform::Color::Black());
    EXPECT_TRUE(Logged("[GalleryThumbnailView] : still not loaded: "));
    Swipe(SlideDirection::Left);  // its place is kept
    WaitForViewerMove();
    EXPECT_EQ(StripX(), -960);
}

}  // namespace
}  // namespace Quenbrook::Testing
