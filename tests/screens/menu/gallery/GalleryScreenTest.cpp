// The gallery scene through the real scene loading and archives: its pages, counts and locks, the
// thumbnails' pictures, paging by swipes and arrows, the tabs, and the ways out.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/effects/FadeManager.h"
#include "audio/AudioManager.h"
#include "platform/core/Tween.h"
#include "platform/scene/TemplateData.h"
#include "screens/menu/gallery/GalleryTestSupport.h"
#include "support/PackagedWithout.h"

namespace Quenbrook::Testing {
namespace {

// Adds lookups by object name to the gallery fixture. They read the scene as it stands at the
// moment of the call and keep nothing, so they stay valid when a tab rebuilds the grid.
class GalleryScreenTest : public GalleryTest {
  protected:
    // Null when the page has no such thumbnail and also when the thumbnail has no picture object,
    // which is the case for a locked still.
    static Platform::Image* Picture(int page, const std::string& id) {
        GameObject* thumbnail = Thumbnail(page, id);
        GameObject* picture = thumbnail ? thumbnail->Find("thumb" + id) : nullptr;
        return picture ? picture->GetComponent<Platform::Image>() : nullptr;
    }
    // The picture object exists before its sprite is loaded, so false means either a locked still
    // or one whose picture has not come yet.
    static bool HasPicture(int page, const std::string& id) {
        Platform::Image* picture = Picture(page, id);
        return picture && picture->sprite;
    }
    // 0 on the first page and 960 less for each further page, so -960 on the second.
    static float StripX() { return Strip().Transform().anchoredPosition.x; }
    // The result of the lookup is dereferenced unchecked, so charId has to be one of the tabs, 1
    // to 5.
    static GameObject& Tab(int charId) { return *GalleryObject("Button0" + std::to_string(charId)); }
    // Looks for part of a line, for messages that carry more text around the part of interest.
    bool LoggedContaining(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

TEST_F(GalleryScreenTest, PagesHoldSixStillsAndHaveOneDotEach) {
    struct Case {
        int stills;
        int pages;
        size_t onLastPage;
    };
    // The counts lie on both sides of each full page: 6 stills fill one page, the 7th starts a
    // second alone, and 13 leave one still on a third.
    const Case cases[] = {{1, 1, 1}, {5, 1, 5}, {6, 1, 6}, {7, 2, 1}, {12, 2, 6}, {13, 3, 1}, {60, 10, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stills) + " stills");
        ReplaceGalleryList(1, StillList(c.stills));
        OpenGallery(1);
        ASSERT_TRUE(IsOpen("Gallery"));
        EXPECT_EQ(PageCount(), c.pages);
        EXPECT_EQ(PageIds(c.pages - 1).size(), c.onLastPage);
        // Each page is one screen width wide, so 13 stills on 3 pages make 2880.
        EXPECT_EQ(View().totalWidth, 960.0f * float(c.pages));
        for (int page = 0; page < c.pages; ++page) {
            // Pages are named from 0, and each starts 960 further right than the one before: page
            // 0 at 75, page 1 at 1035.
            EXPECT_EQ(Strip().Find("thumb" + std::to_string(page))->Transform().anchoredPosition.x,
                      75.0f + 960.0f * float(page));
        }
        GameObject* pager = GalleryObject("PagerInfo");
        ASSERT_EQ(pager->ChildCount(), c.pages);
        // The dots are named from 1, unlike the pages, so the last of 3 pages has the dot pager3.
        EXPECT_EQ(pager->GetChild(c.pages - 1)->name, "pager" + std::to_string(c.pages));
        // 32 for each dot less 10 once: one page gives 22, three pages give 86.
        EXPECT_EQ(pager->Transform().sizeDelta.x, 32.0f * float(c.pages) - 10);
        EXPECT_EQ(LitDot(), 0);
    }
}

TEST_F(GalleryScreenTest, ListVariantsWithoutAFirstVariantGiveNoThumbnailAndNoPage) {
    // Two stills are listed, but neither with its variant 01, the one a thumbnail is made for.
    ReplaceGalleryList(1, "001\t01\t02\n001\t02\t03\n");
    OpenGallery(1);
    EXPECT_EQ(PageCount(), 0);
    EXPECT_EQ(GalleryObject("PagerInfo")->ChildCount(), 0);
    // The width for 0 dots must not follow the usual sum, which would give -10.
    EXPECT_EQ(GalleryObject("PagerInfo")->Transform().sizeDelta.x, 0);
    // With no pages, a request in either direction has to be refused and not start a move.
    View().moveObject(SlideDirection::Left);  // nowhere to go
    View().moveObject(SlideDirection::Right);
    WaitForMove();
    EXPECT_EQ(StripX(), 0);
}

TEST_F(GalleryScreenTest, TheGridShowsCountsLocksAndThePicturesOfSeenStills) {
    SetLanguage(LanguageCode::English);
    // Still 01 is complete, 02 has only a later variant, 03 and 07 have their single one, and the
    // rest are unseen. That covers full, partial and empty counts on both pages.
    Seen(1, {"01_01", "01_02", "02_03", "03_01", "07_01"});
    OpenGallery(1);
    EXPECT_EQ(PageIds(0), (std::vector<std::string>{"001_01_01", "001_02_01", "001_03_01", "001_04_01",
                                                    "001_05_01", "001_06_01"}));
    EXPECT_EQ(PageIds(1), (std::vector<std::string>{"001_07_01", "001_08_01"}));
    struct Expected {
        int page;
        const char* id;
        const char* count;
        bool unlocked;
    };
    const Expected expected[] = {
        {0, "001_01_01", "2 / 2", true},  {0, "001_02_01", "1 / 3", false}, {0, "001_03_01", "1 / 1", true},
        {0, "001_04_01", "0 / 2", false}, {1, "001_07_01", "1 / 1", true},  {1, "001_08_01", "0 / 1", false},
    };
    // Pictures arrive one per frame, so the sprites can be checked only after the queue has run
    // empty.
    LoadAllThumbnails();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        GameObject& thumbnail = *Thumbnail(e.page, e.id);
        EXPECT_EQ(CountText(thumbnail), e.count);
        EXPECT_EQ(thumbnail.GetComponent<Platform::Button>()->interactable, e.unlocked);
        // Fatal, because the picture is dereferenced below for the unlocked stills.
        ASSERT_EQ(Picture(e.page, e.id) != nullptr, e.unlocked);
        // The counter stays in front of the picture.
        EXPECT_EQ(thumbnail.GetChild(thumbnail.ChildCount() - 1)->name, "CollectText");
        if (e.unlocked) {
            const Platform::Image& picture = *Picture(e.page, e.id);
            ASSERT_NE(picture.sprite, nullptr);
            EXPECT_EQ(picture.sprite->name, "st_" + std::string(e.id));
            EXPECT_EQ(picture.sprite->Width(), 246);  // made at the size it is drawn
            EXPECT_EQ(picture.sprite->Height(), 146);
            // White means that the waiting colour has been taken off again and the picture shows
            // its own colours.
            EXPECT_EQ(picture.color, Platform::Color::White());
        }
    }
    EXPECT_TRUE(Logged("keyCopy[j]:001_02_01"));
    EXPECT_TRUE(Logged("interactable:False"));
    // Each still's archive is closed once its thumbnail is made.
    EXPECT_EQ(AssetBundleManager::LoadedAssetBundles().count("steel/st_001_01_01"), 0u);
}

TEST_F(GalleryScreenTest, TheFirstPageIsOnScreenInThreeColumnsAndTheNextOneBesideIt) {
    Seen(1, {"01_01"});
    OpenGallery(1);
    const Platform::Rect screen{0, 0, 960, 540};
    std::vector<Platform::Vector2> centres;
    for (const std::string& id : PageIds(0)) {
        // World coordinates include the strip's and the page's offsets, so this checks where the
        // cell really lands on the 960 by 540 screen.
        const Platform::Rect cell = Thumbnail(0, id)->Transform().WorldRect();
        EXPECT_TRUE(screen.Contains({cell.x, cell.y}) && screen.Contains({cell.xMax(), cell.yMax()})) << id;
        EXPECT_FLOAT_EQ(cell.width, 259);
        centres.push_back(cell.center());
    }
    ASSERT_EQ(centres.size(), 6u);
    // A cell of 259 and a gap of 20.
    EXPECT_FLOAT_EQ(centres[1].x - centres[0].x, 279);  // cell and gap
    EXPECT_FLOAT_EQ(centres[3].x, centres[0].x);        // the second row starts under the first
    // The y axis points up, so the first row has the larger y and the difference is positive.
    EXPECT_FLOAT_EQ(centres[0].y - centres[3].y, 188);
    EXPECT_GT(Thumbnail(1, "001_07_01")->Transform().WorldRect().x, 960);
    // The page dots lie under the grid and above the tabs.
    const Platform::Rect dots = GalleryObject("PagerInfo")->Transform().WorldRect();
    // Index 3 on the page is the first cell of the second row, so its lower edge is the bottom of
    // the grid.
    EXPECT_LT(dots.yMax(), Thumbnail(0, "001_04_01")->Transform().WorldRect().y);
    EXPECT_GT(dots.y, Tab(1).Transform().WorldRect().yMax());
}

TEST_F(GalleryScreenTest, PicturesComeOnePerFrameShownPageFirstAndNotWhileTheStripMoves) {
    // Five pictures to load: 01, 03 and 05 on the first page, 07 and 08 on the second.
    Seen(1, {"01_01", "03_01", "05_01", "07_01", "08_01"});
    GalleryModel::pageId = 1;  // back from the viewer on the second page
    GalleryModel::charId = 1;
    // Loaded directly, so that the test itself decides how many frames pass and can look at each
    // one.
    SceneManager::LoadScene("Gallery", false, Platform::LoadMode::Single);
    Frames(1);  // the scene and its view are built; the view starts in the next frame
    // The queue and the strip are filled only when the view starts, so nothing may be waiting yet.
    ASSERT_EQ(View().Thumbnails().Waiting(), 0u);
    ASSERT_EQ(GalleryObject("FixPanel"), nullptr);
    Frames(1);
    EXPECT_EQ(View().ShownPage(), 1);
    EXPECT_EQ(View().Thumbnails().Waiting(), 4u);  // the first picture came in the view's first frame
    EXPECT_TRUE(HasPicture(1, "001_07_01"));
    // The second picture of the shown page comes next, ahead of the three on the page off screen.
    Frames(1);
    EXPECT_TRUE(HasPicture(1, "001_08_01"));
    EXPECT_FALSE(HasPicture(0, "001_01_01"));
    EXPECT_EQ(Picture(0, "001_01_01")->color, ThumbnailQueue::WAITING);

    View().moveObject(SlideDirection::Right);
    Frames(10);
    // 07 and 08 are done, which leaves the three of the first page. Ten frames would have been
    // enough for all of them if the queue ran during a move.
    EXPECT_EQ(View().Thumbnails().Waiting(), 3u);  // nothing while it moves
    WaitForMove();
    EXPECT_EQ(View().Thumbnails().Waiting(), 0u);
    EXPECT_TRUE(HasPicture(0, "001_05_01"));
}

TEST_F(GalleryScreenTest, SwipesAndArrowsMoveAPageAndStopAtBothEnds) {
    Seen(1, {"01_01"});
    OpenGallery(1);
    GameObject& left = *GalleryObject("LeftAnnounce");
    GameObject& right = *GalleryObject("RightAnnounce");
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    // The steps form a chain: each one starts on the page the step before it ended on, so their
    // order matters. A refused step expects the page to stay.
    const std::vector<Step> steps = {
        {"previous on the first page", [&] { Swipe(SlideDirection::Right); }, 0},
        {"left arrow on the first page", [&] { Tap(left); }, 0},
        {"a swipe to the left", [&] { Swipe(SlideDirection::Left); }, 1},
        {"next on the last page", [&] { Swipe(SlideDirection::Left); }, 1},
        {"right arrow on the last page", [&] { Tap(right); }, 1},
        {"left arrow", [&] { Tap(left); }, 0},
        {"right arrow", [&] { Tap(right); }, 1},
        {"a swipe to the right", [&] { Swipe(SlideDirection::Right); }, 0},
        {"a swipe up",
         [&] {
             // 300 straight up, long enough for a swipe but in a direction that does not turn
             // pages.
             Slide({480, 150}, {480, 450});
         },
         0},
        {"a short slide",
         [&] {
             // 150 to the left from the first page. If this counted as a swipe it would lead to
             // page 1, so staying on 0 shows that it is too short.
             Slide({600, 300}, {450, 300});
         },
         0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        WaitForMove();
        // The strip, the view, the model and the dots each hold the page in their own way and have
        // to agree once a move is over.
        EXPECT_EQ(StripX(), -960.0f * float(step.page));
        EXPECT_EQ(View().ShownPage(), step.page);
        EXPECT_EQ(GalleryModel::pageId, step.page);
        EXPECT_EQ(LitDot(), step.page);
        // -1 stands for no move in progress, and it has to hold after refused steps as well.
        EXPECT_EQ(View().tweenId, -1);
    }
}

TEST_F(GalleryScreenTest, AMoveTakesFourFifthsOfASecondAndIgnoresRequestsMeanwhile) {
    // Three pages, so a second request would have somewhere to go: if it were accepted or queued,
    // the strip would end at -1920 and not at -960.
    ReplaceGalleryList(1, StillList(18));
    OpenGallery(1);
    Swipe(SlideDirection::Left);
    Advance(0.2);
    const float early = StripX();
    // After a quarter of the time an even movement would be at -240.
    EXPECT_LT(early, -480);  // eased out: most of the way early on
    EXPECT_GT(early, -960);
    Swipe(SlideDirection::Left);
    View().moveObject(SlideDirection::Left);
    // The page number changes only when the move has ended, not when it is requested.
    EXPECT_EQ(GalleryModel::pageId, 0);
    // Together with the 0.2 above this makes exactly the 0.8 seconds of a move.
    Advance(0.6);
    EXPECT_EQ(StripX(), -960);
    EXPECT_EQ(GalleryModel::pageId, 1);
    EXPECT_EQ(LitDot(), 1);
}

TEST_F(GalleryScreenTest, ATabShowsItsCharactersStillsFromTheFirstPage) {
    Seen(1, {"01_01"});
    Seen(3, {"02_01"});
    // Starts on the second page, so that the return to page 0 after the tap comes from the tab and
    // not from the opening.
    GalleryModel::pageId = 1;
    OpenGallery(1);
    ASSERT_EQ(View().ShownPage(), 1);
    // The tab images are indexed from 0, so character 1 has index 0 and character 3 index 2.
    EXPECT_EQ(Tab(1).GetComponent<Platform::Image>()->sprite, View().onImages[0]);
    EXPECT_EQ(Tab(3).GetComponent<Platform::Image>()->sprite, View().offImages[2]);

    Tap(Tab(3));
    EXPECT_EQ(GalleryModel::charId, 3);
    // Character 3 has a single page; keeping page 1 would show an empty part of the strip.
    EXPECT_EQ(GalleryModel::pageId, 0);
    EXPECT_EQ(View().targetCharId, 3);
    EXPECT_EQ(StripX(), 0);
    EXPECT_EQ(PageIds(0), (std::vector<std::string>{"003_01_01", "003_02_01", "003_03_01"}));
    EXPECT_EQ(PageCount(), 1);
    EXPECT_EQ(GalleryObject("PagerInfo")->ChildCount(), 1);
    EXPECT_EQ(Thumbnail(0, "003_02_01")->GetComponent<Platform::Button>()->interactable, true);
    for (int charId = 1; charId <= 5; ++charId) {
        const auto& sprite = Tab(charId).GetComponent<Platform::Image>()->sprite;
        EXPECT_EQ(sprite, charId == 3 ? View().onImages[2] : View().offImages[size_t(charId - 1)]) << charId;
        // The tab of the shown character has the plain sprite, and the other four have the one
        // whose name ends in _press.
        EXPECT_EQ(sprite->name, "Button0" + std::to_string(charId) + (charId == 3 ? "" : "_press"));
    }
    Frames(2);
    // After the rebuild, a search by name has to find the new strip. The strip of the previous
    // character must not remain in front of it under the same name.
    EXPECT_EQ(Platform::SceneLoader::GetSceneByName("Gallery")->FindObject("MainCanvas/FixPanel"), &Strip());
    LoadAllThumbnails();
    EXPECT_TRUE(HasPicture(0, "003_02_01"));
}

TEST_F(GalleryScreenTest, AGalleryListThatCannotBeReadLeavesTheShownCharacter) {
    Seen(1, {"01_01"});
    OpenGallery(1);
    // Replaced only after the gallery is open, so the bad list is first read by the tap on the
    // tab.
    ReplaceGalleryList(2, "002\t01\n");
    Tap(Tab(2));
    EXPECT_TRUE(LoggedContaining("invalid gallery id. file=gallery_02,id=002_01"));
    // The character id, the grid and the lit tab have to stay together on character 1; a
    // half-finished switch would leave them telling different things.
    EXPECT_EQ(GalleryModel::charId, 1);
    EXPECT_EQ(PageIds(0).front(), "001_01_01");
    EXPECT_EQ(Tab(1).GetComponent<Platform::Image>()->sprite, View().onImages[0]);
    Tap(Tab(4));  // the screen goes on working
    EXPECT_EQ(PageIds(0).front(), "004_01_01");
}

TEST_F(GalleryScreenTest, ACharacterWithoutATabShowsTheFirst) {
    OpenGallery(9);
    // The model's id is corrected too, not only the grid, so what reads it later gets a character
    // that has a tab.
    EXPECT_EQ(GalleryModel::charId, 1);
    EXPECT_EQ(PageIds(0).front(), "001_01_01");
    EXPECT_TRUE(LoggedContaining("no gallery tab for character 9"));
}

TEST_F(GalleryScreenTest, AStillWhosePictureIsMissingKeepsItsPlaceAndTheOthersLoad) {
    Seen(1, {"01_01", "03_01"});
    // Only the archive of still 01 is gone; the player's record still has it as seen, so its
    // thumbnail is unlocked and its picture is asked for.
    std::filesystem::remove(ArchiveFile("steel/st_001_01_01"));
    OpenGallery(1);
    LoadAllThumbnails();
    EXPECT_FALSE(HasPicture(0, "001_01_01"));
    // The picture object stays in the waiting colour, so the gap in the grid keeps its size and
    // place.
    EXPECT_EQ(Picture(0, "001_01_01")->color, ThumbnailQueue::WAITING);
    EXPECT_TRUE(HasPicture(0, "001_03_01"));
    EXPECT_TRUE(LoggedContaining("[GalleryView] : thumbnail not loaded: "));
    EXPECT_TRUE(LoggedContaining("steel/st_001_01_01"));
}

TEST_F(GalleryScreenTest, TheTitleAndTheBackButtonAreInThePlayersLanguage) {
    for (const auto& [lang, suffix] :
         {std::pair{LanguageCode::Japanese, "_jpn"}, std::pair{LanguageCode::English, "_eng"},
          std::pair{LanguageCode::Spanish, "_spa"}}) {
        SetLanguage(lang);
        OpenGallery(1);
        EXPECT_EQ(GalleryObject("TitleImage")->GetComponent<Platform::Image>()->sprite->name,
                  std::string("TitleImage") + suffix);
        EXPECT_EQ(GalleryObject("BackButton")->GetComponent<Platform::Image>()->sprite->name,
                  std::string("BackButton") + suffix);
    }
}

TEST_F(GalleryScreenTest, ALockedThumbnailDoesNotOpenTheViewer) {
    // A later variant gives the still a count of 1 but does not unlock it.
    Seen(1, {"02_02"});
    OpenGallery(1);
    Tap(*Thumbnail(0, "001_02_01"));
    // Leaves time for a scene change, so that a viewer opened by mistake would be noticed below.
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("Gallery"));
    EXPECT_FALSE(IsOpen("GalleryThumbnail"));
}

TEST_F(GalleryScreenTest, TheViewerReturnsToThePageItWasOpenedFrom) {
    Seen(1, {"01_01", "07_01"});
    OpenGallery(1);
    EXPECT_TRUE(AudioManager::IsPlayBGM());
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "10");
    Swipe(SlideDirection::Left);
    // Both the move and the loading are finished before the tap, so the thumbnail stands in its
    // final place on screen.
    WaitForMove();
    LoadAllThumbnails();
    Tap(*Thumbnail(1, "001_07_01"));
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("GalleryThumbnail"));
    EXPECT_FALSE(IsOpen("Gallery"));
    // The viewer learns what to show through these static fields, which the tap has to set before
    // its scene starts.
    EXPECT_EQ(GalleryThumbnailModel::charThumbnail, "001_07_01");
    EXPECT_EQ(GalleryThumbnailModel::charId, 1);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "10");  // the gallery's music goes on in the viewer

    Tap({480, 270});
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("Gallery"));
    // The strip stands on the second page right after loading, because pageId outlives the scene
    // and the new view starts from it.
    EXPECT_EQ(StripX(), -960);
    EXPECT_EQ(LitDot(), 1);
    EXPECT_EQ(GalleryModel::pageId, 1);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "10");
    // Emptied once the return is complete, so it does not carry over to the next time the gallery
    // is opened.
    EXPECT_EQ(SceneManager::fromScene, "");
}

TEST_F(GalleryScreenTest, BackGoesHomeOrToTheCharacterHomeOfTheCharacterShown) {
    struct Case {
        bool fromHome;
        int tab;
        const char* scene;
    };
    for (const Case& c : {Case{true, 1, "Home"}, Case{false, 4, "CharacterHome"}}) {
        SCOPED_TRACE(c.scene);
        // The way back needs a scene it can load under the target's name; one with a single object
        // is enough to see that the change happens.
        Platform::SceneLoader::RegisterScene(
            c.scene,
            Platform::TemplateData::Parse(std::string_view(R"({"objects": [{"name": "Placeholder"}]})"),
                                          std::string("scenes/") + c.scene + ".json"));
        int handedOver = 0;
        // Catches the character passed to the character home. It is expected on both ways out,
        // also when the target is Home.
        GalleryModel::characterHomeCharId = [&](int charId) { handedOver = charId; };
        GalleryModel::pageId = 1;
        OpenGallery(1, c.fromHome);
        Tap(Tab(c.tab));
        // Brings character 1 to its second page, so that the page number has something to be reset
        // from.
        Swipe(SlideDirection::Left);
        WaitForMove();
        ASSERT_EQ(AudioManager::IsPlayBGMId(), "10");
        Tap(*GalleryObject("BackButton"));
        EXPECT_EQ(AudioManager::IsPlayBGMId(), "12");  // the gallery's music stops; the home screens' plays
        // The tab chosen last counts, not the character the gallery was opened with: in the second
        // case 4 is handed over although it opened on 1.
        EXPECT_EQ(handedOver, c.tab);
        EXPECT_FALSE(GalleryModel::fromHome);
        EXPECT_EQ(GalleryModel::pageId, 0);
        WaitForSceneChange();
        EXPECT_TRUE(IsOpen(c.scene));
        EXPECT_FALSE(IsOpen("Gallery"));
        // Takes the name out again, so the registration does not reach into other tests.
        Platform::SceneLoader::UnregisterScene(c.scene);
    }
}

TEST_F(GalleryScreenTest, BackToAScreenThatIsMissingFailsAndTheGalleryStays) {
    // Both targets are left out of the data, so the failure can be tested for each way back.
    Testing::UsePackagedDataWithout(temp.Path(), {"Home", "CharacterHome"});
    for (const bool fromHome : {true, false}) {
        const std::string scene = fromHome ? "scenes/Home.json" : "scenes/CharacterHome.json";
        SCOPED_TRACE(scene);
        // The lines are counted below, so those of the round before have to go.
        lines.clear();
        OpenGallery(2, fromHome);
        Tap(*GalleryObject("BackButton"));
        WaitForSceneChange();
        EXPECT_TRUE(LoggedContaining(scene));
        EXPECT_TRUE(IsOpen("Gallery"));
        // The fade to black has already begun when loading fails, and it has to be undone or the
        // gallery would stay hidden.
        EXPECT_EQ(UI::FadeManager::I().Alpha(), 0);  // not left black
        Tap(*GalleryObject("BackButton"));           // the same screen again, not the other one
        WaitForSceneChange();
        // One line for each tap. A count of 1 would mean that the second tap went to the other
        // screen or did nothing.
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(scene) != std::string::npos; }),
            2);
        Tap(Tab(5));  // and the gallery goes on working
        EXPECT_EQ(PageIds(0).front(), "005_01_01");
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
