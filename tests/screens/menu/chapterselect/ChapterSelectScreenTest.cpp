// The chapter select scene through the real scene loading and archives, played by taps and swipes: its
// pages and dots, paging, what a locked chapter shows and says, the share dialog's hand-over, starting a
// chapter and the back button.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/SceneObjectUtil.h"
#include "app/localization/LocalizeText.h"
#include "platform/core/Tween.h"
#include "screens/menu/chapterselect/ChapterSelectFixture.h"
#include "screens/menu/chapterselect/ChapterSelectText.h"
#include "screens/scenario/main/ScenarioMainModel.h"

namespace Quenbrook::Testing {
namespace {

// Tests act through taps and swipes and then read the view, the scene objects and the log. Story
// tables, statuses and languages are set before OpenChapterSelect(), because the pages are built
// from them when the screen loads; a later change shows after InitView() or another load.
class ChapterSelectScreenTest : public ChapterSelectTest {
  protected:
    // Every chapter of a chain opened, so that all are playable.
    static void OpenAll(int count) {
        // Ids start at 1 and belong to character 1's story, the default of SetStatus().
        for (int id = 1; id <= count; ++id) {
            SetStatus(id, Progress::OPEN);
        }
    }
    // Pages on with the right button until page `page` shows.
    void ToPage(int page) {
        // The presses are counted from the first page, so this works just after opening with no
        // kept page. Each move must end before the next press, since a press during a move is
        // dropped.
        for (int i = 0; i < page; ++i) {
            TapButton("rightButton");
            WaitForMove();
        }
        // A failed ASSERT leaves this helper but not the calling test, which then goes on from the
        // wrong page.
        ASSERT_EQ(View().ShownPage(), page);
    }
    // Matches any part of a line, so a caller can leave out whatever surrounds the text it looks
    // for.
    bool LoggedContaining(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

TEST_F(ChapterSelectScreenTest, PagesHoldNineChaptersRowByRowWithOneDotEach) {
    struct Case {
        int chapters;
        int pages;
        float pagerX;
    };
    // Nine chapters already need two pages, the second one empty, while 19 need three with a
    // single chapter on the last. The row of dots does not shift evenly with the page count, so
    // its x is listed for each case.
    const Case cases[] = {{0, 1, 0}, {4, 1, 0}, {9, 2, 15}, {10, 2, 15}, {19, 3, 0}, {28, 4, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapters) + " chapters");
        ReplaceStory(c.chapters == 0 ? StoryRow(1, "1002") : StoryChain(c.chapters));
        OpenChapterSelect(1, c.chapters == 0);  // free mode lists none of an item-only story
        ASSERT_TRUE(IsOpen("ChapterSelect"));
        ASSERT_EQ(Strip().ChildCount(), c.pages);
        EXPECT_EQ(View().totalNum, c.chapters);
        EXPECT_EQ(View().needPanelNum, c.pages);
        // Each page is one screen of 960 wide; four pages make 3840.
        EXPECT_EQ(View().totalWidth, 960.0f * float(c.pages));
        for (int page = 0; page < c.pages; ++page) {
            const GameObject* panel = Strip().Find("data" + std::to_string(page));
            ASSERT_NE(panel, nullptr);
            // Panels stand one screen apart with the same inset: page 2 sits at 70 + 1920 = 1990.
            EXPECT_EQ(panel->Transform().anchoredPosition,
                      (Platform::Vector2{70 + 960.0f * float(page), -22}));
            // With 19 chapters, page 0 has 19 left and is capped at 9, and page 2 has 19 - 18 = 1.
            // With 9 chapters, page 1 has 0, and the check of its first name is skipped.
            const size_t expected = size_t(std::clamp(c.chapters - 9 * page, 0, 9));
            ASSERT_EQ(PageChapters(page).size(), expected);
            if (expected > 0) {
                EXPECT_EQ(PageChapters(page).front(), "chapter" + std::to_string(9 * page + 1));
            }
        }
        GameObject* pager = Object("PagerInfo");
        ASSERT_EQ(pager->ChildCount(), c.pages);
        EXPECT_EQ(pager->Transform().anchoredPosition.x, c.pagerX);
        // Dots are named from 1 but panels from 0, so the dot of panel "data3" is "Pager4".
        EXPECT_EQ(pager->GetChild(c.pages - 1)->name, "Pager" + std::to_string(c.pages));
        // The first dot keeps its place inside the row whatever the page count; the row itself is
        // what shifts.
        EXPECT_EQ(pager->GetChild(0)->Transform().anchoredPosition, (Platform::Vector2{-33, -190}));
        EXPECT_EQ(LitDot(), 0);
    }
    // The grid fills row by row, three to a row, inside the screen.
    ReplaceStory(StoryChain(9));
    OpenChapterSelect();
    Frames(1);
    auto at = [](int id) { return Chapter(id)->Transform().WorldRect().center(); };
    EXPECT_EQ(at(2).y, at(1).y);
    // One cell's width plus the gap, 278 from centre to centre.
    EXPECT_NEAR(at(2).x - at(1).x, 263 + 15, 0.5);
    EXPECT_EQ(at(4).x, at(1).x);
    // World y grows upwards, so the second row has the smaller y, 94 + 15 = 109 below the first.
    EXPECT_NEAR(at(1).y - at(4).y, 94 + 15, 0.5);
    // Three cells and two gaps take 3 * 263 + 2 * 15 = 819. A row that starts at 70 has its middle
    // at 479.5, hence the tolerance of 1.
    EXPECT_NEAR(at(5).x, 480, 1);  // the middle chapter in the middle of the screen
    EXPECT_EQ(Chapter(1)->Transform().WorldRect().width, 263);
}

// Nineteen chapters give three pages, so the strip rests at 0, -960 or -1920.
TEST_F(ChapterSelectScreenTest, PageButtonsAndSwipesStopAtBothEnds) {
    ReplaceStory(StoryChain(19));
    OpenChapterSelect();
    TapButton("leftButton");  // already the first page
    Swipe(SlideDirection::Right);
    WaitForMove();
    EXPECT_EQ(StripX(), 0);

    TapButton("rightButton");
    // Six frames are 0.1 s, short enough that the strip is still on its way.
    Frames(6);
    TapButton("rightButton");  // while the strip moves
    Swipe(SlideDirection::Left);
    WaitForMove();
    // One page on, not two or three: the press and the swipe made during the move were dropped,
    // not queued.
    EXPECT_EQ(StripX(), -960);
    EXPECT_EQ(LitDot(), 1);
    // The id returns to -1 when a move has ended, which tells that no tween is left running.
    EXPECT_EQ(View().tweenId, -1);

    Swipe(SlideDirection::Left);
    WaitForMove();
    EXPECT_EQ(StripX(), -1920);
    EXPECT_EQ(LitDot(), 2);
    TapButton("rightButton");  // the last page
    Swipe(SlideDirection::Left);
    WaitForMove();
    EXPECT_EQ(StripX(), -1920);

    Swipe(SlideDirection::Upper);  // not a page direction
    WaitForMove();
    EXPECT_EQ(StripX(), -1920);
    // The way back uses a swipe once and the button once, so both are tried in this direction too.
    Swipe(SlideDirection::Right);
    WaitForMove();
    TapButton("leftButton");
    WaitForMove();
    EXPECT_EQ(StripX(), 0);
    EXPECT_EQ(LitDot(), 0);
}

// Uses the demo content's own story of four chapters. Chapters 2 and 4 get no status here and are
// the locked ones.
TEST_F(ChapterSelectScreenTest, PlayableChaptersShowTheirTitlesAndLockedOnesOnlyTheirHeaders) {
    SetLanguage(LanguageCode::English);
    SetStatus(1, Progress::COMPLETE);
    SetStatus(3, Progress::OPEN);
    OpenChapterSelect();
    ASSERT_EQ(PageChapters(0), (std::vector<std::string>{"chapter1", "chapter2", "chapter3", "chapter4"}));
    const std::pair<const char*, const char*> shown[] = {
        {"Chapter 1", "The Keeper on the Cape"},
        {"Chapter 2 Normal End", ""},
        {"Chapter 2 Best End", "A Light for Two"},
        {"Sequel", ""},
    };
    // Ids start at 1 and the table at 0, hence id - 1. An empty title in the table marks a locked
    // chapter, so the same entry also gives the expected tappable state.
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ChildText(id, "ChapterText"), shown[id - 1].first);
        EXPECT_EQ(ChildText(id, "TitleText"), shown[id - 1].second);
        EXPECT_EQ(Tappable(id), std::string(shown[id - 1].second) != "");
    }
    // Both chapters look locked on the screen, yet the logged status differs, so the log is what
    // tells the two kinds of lock apart.
    EXPECT_TRUE(LoggedContaining("chapterNo::2 status::3"));
    EXPECT_TRUE(LoggedContaining("chapterNo::4 status::1"));
    EXPECT_EQ(Object("TitleImage")->GetComponent<Platform::Image>()->sprite->name, "TitleImage_eng");

    // A locked chapter's tap does nothing: the button cannot be pressed.
    Tap(*Chapter(2));
    EXPECT_EQ(View().OpenDialog(), nullptr);
}

// The last chapter of a third or later page stays tappable while locked, and its tap says why.
struct LockedTapCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold no spaces or
    // punctuation.
    const char* name;
    std::string items;  // of the last chapter
    std::function<void()> arrange;
    const char* messageId;  // null: the share dialog's way
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class LockedTapTest : public ChapterSelectScreenTest, public ::testing::WithParamInterface<LockedTapCase> {};

TEST_P(LockedTapTest, ExplainsTheLockInTheMainLanguage) {
    const LockedTapCase& c = GetParam();
    SetLanguage(LanguageCode::Spanish);
    // Chapters 1..18 need nothing and are open; 19 follows 18 at intimacy 0..5 only (more leads to 17).
    std::string story = "# nineteen chapters\n";
    // Chapter 18 is the one row with a real next field, and its two ranges decide by intimacy
    // where the story goes.
    for (int id = 1; id <= 18; ++id) {
        story += StoryRow(id, "none", "0/0/0", id == 18 ? "0/5/19|6/999/17" : "0/0/0");
    }
    story += StoryRow(19, c.items, "1/1/18");
    // Both tables go into one call, because each call sets a new reader that knows just the tables
    // passed to it.
    ReplaceTables(
        {{"story_01_001", story}, {"goods", "1001\t2\t手紙\tLetter\tCarta\n1002\t1\t鍵\tKey\tLlave\n"}});
    // Chapter 19 is left out and stays locked unless the case changes it. The case's own step
    // comes after this and before the screen is built.
    OpenAll(18);
    c.arrange();
    OpenChapterSelect();
    // Position 18 of 19 is alone on the third page, the place where a locked chapter keeps its
    // button. The empty title below shows that it is locked all the same.
    ASSERT_TRUE(Tappable(19));
    EXPECT_EQ(ChildText(19, "TitleText"), "");
    ToPage(2);
    Tap(*Chapter(19));
    // ResetModels() left setShareDialog null, so there is nobody to hand the chapter to and the
    // screen falls back to its own error dialog.
    if (!c.messageId) {
        EXPECT_TRUE(LoggedContaining("the share dialog cannot be opened"));
        EXPECT_EQ(DialogMessage(), UiText(ChapterSelect::ID_SHARE_FAILED, LanguageCode::Spanish));
    } else {
        EXPECT_EQ(DialogMessage(), UiText(c.messageId, LanguageCode::Spanish));
    }
    EXPECT_EQ(DialogTitle(), UiText(LocalizeText::ID_ERROR, LanguageCode::Spanish));
    EXPECT_EQ(DialogButtons(),
              (std::vector<std::string>{UiText(LocalizeText::ID_CLOSE, LanguageCode::Spanish)}));
    EXPECT_FALSE(View().isSwipe);
    Swipe(SlideDirection::Right);  // swipes wait for the dialog
    WaitForMove();
    EXPECT_EQ(View().ShownPage(), 2);

    TapDialogButton(UiText(LocalizeText::ID_CLOSE, LanguageCode::Spanish));
    EXPECT_EQ(View().OpenDialog(), nullptr);
    EXPECT_TRUE(View().isSwipe);
    EXPECT_TRUE(IsOpen("ChapterSelect"));
    // The same swipe that was ignored under the dialog now turns the page, so closing it gave the
    // swipes back.
    Swipe(SlideDirection::Right);
    WaitForMove();
    EXPECT_EQ(View().ShownPage(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ChapterSelect, LockedTapTest,
    ::testing::Values(LockedTapCase{"NotOpenedYet", "none", [] {}, ChapterSelect::ID_NOWATCH},
                      LockedTapCase{"IntimacyLeadsElsewhere", "none",
                                    [] {
                                        // A record without a status, past the closed check; 20 points
                                        // lead nowhere from chapter 18.
                                        ChapterSelectTest::SetStatus(
                                            19, static_cast<ChapterSelectTest::Progress>(0));
                                        // These results bring the intimacy to 20, outside 0..5 and
                                        // inside 6..999, so chapter 18 leads to 17 and not to 19.
                                        // The lambda is no member of the fixture, which is why the
                                        // helpers it calls are public.
                                        ChapterSelectTest::Story().SetBranchResult("b01_01", 1, true);
                                        ChapterSelectTest::Story().SetBranchResult("b01_02", 1, true);
                                    },
                                    ChapterSelect::ID_CONDITION_MSG},
                      LockedTapCase{"WaitsForAShare", "1001", [] {}, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChapterSelectScreenTest, AShareLockedChapterIsHandedToTheShareDialogAndComesBackOnItsPage) {
    SetLanguage(LanguageCode::English);
    std::string story = "# a share-locked chapter on the third page\n";
    for (int id = 1; id <= 18; ++id) {
        story += StoryRow(id);
    }
    // The ids are in neither rising order nor the goods table's order, so the 1002 expected below
    // can only come from being listed first.
    story += StoryRow(19, "1002|1004|1001");
    ReplaceTables(
        {{"story_01_001", story}, {"goods", "1001\t2\tA\tA\tA\n1002\t2\tB\tB\tB\n1004\t2\tC\tC\tC\n"}});
    std::vector<std::pair<int, std::string>> handed;
    // The callback refers to a local vector but is stored in a static member; ResetModels() clears
    // it in TearDown() before another test can call it.
    ChapterSelectModel::setShareDialog = [&](int charId, const std::string& shareId) {
        handed.emplace_back(charId, shareId);
    };
    // Must be registered before the tap, which loads the scene by name. The stub has no behaviour,
    // so the test carries out the dialog's steps itself.
    RegisterStub("ShareDialog");
    OpenChapterSelect();
    ToPage(2);
    Tap(*Chapter(19));
    Frames(2);
    ASSERT_TRUE(IsOpen("ShareDialog"));
    EXPECT_TRUE(IsOpen("ChapterSelect"));  // on top, without a fade
    EXPECT_EQ(handed, (std::vector<std::pair<int, std::string>>{{1, "1002"}}));
    // The offset of page 2 is stored at the hand-over, so that the rebuilt view can return to it.
    EXPECT_EQ(ChapterSelectView::keepX, -1920);
    EXPECT_EQ(View().OpenDialog(), nullptr);
    // The screen stays loaded under the share dialog and still gets the input, so its swipes have
    // to be off.
    Swipe(SlideDirection::Right);
    WaitForMove();
    EXPECT_EQ(View().ShownPage(), 2);

    // The share succeeded: the dialog opens the chapter, closes, and rebuilds this screen's view.
    SetStatus(19, Progress::OPEN);
    SceneManager::UnloadScene("ShareDialog", false);
    // Rebuilds the view in the scene that is already loaded; this is where chapter 19's new status
    // is read.
    View().InitView(LanguageCode::English);
    Frames(1);
    EXPECT_EQ(StripX(), -1920);
    EXPECT_EQ(LitDot(), 2);
    EXPECT_EQ(Object("PagerInfo")->ChildCount(), 3);  // one row of dots, not a second one
    EXPECT_EQ(ChildText(19, "TitleText"), "T19");
    EXPECT_TRUE(Tappable(19));
    EXPECT_TRUE(View().isSwipe);
    Swipe(SlideDirection::Right);
    WaitForMove();
    EXPECT_EQ(View().ShownPage(), 1);
}

TEST_F(ChapterSelectScreenTest, StartingAChapterPlaysItFromItsFirstLine) {
    UserData::global.userName = "ミナ";
    // Any value but 0 will do: it makes the 0 expected below proof of a reset.
    ScenarioMainModel::scenarioLine = 12;  // left from an earlier start
    OpenChapterSelect();
    Tap(*Chapter(1));
    Tap(*Chapter(1));  // a second tap during the fade starts nothing more
    // The model is filled by the tap itself, before the fade ends, so the scenario scene finds it
    // ready when it loads.
    EXPECT_EQ(ScenarioMainModel::charId, 1);
    EXPECT_EQ(ScenarioMainModel::storyId, 1);
    EXPECT_EQ(ScenarioMainModel::scenarioId, 1);
    EXPECT_EQ(ScenarioMainModel::scenarioLine, 0);
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("ScenarioMain"));
    EXPECT_FALSE(IsOpen("ChapterSelect"));
    EXPECT_EQ(Platform::SceneLoader::SceneCount(), 1);
    // The log is counted because a second load of the same scene would leave the same end state
    // and go unnoticed.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Load Scene : ScenarioMain") != std::string::npos;
                            }),
              1);
    bool opening = false;
    // Waits up to 120 frames, which is 2 s, and stops early once the card exists.
    for (int frame = 0; frame < 120 && !opening; ++frame) {
        opening = SceneObjectUtil::Find(*Scene("ScenarioMain"), "ChapterStart") != nullptr;
        Frames(1);
    }
    EXPECT_TRUE(opening);  // the chapter's opening card: a start from line 0
    // ResetModels() does not cover this static model, so the test sets it again itself before it
    // ends.
    ScenarioMainModel::SetPrologue();
}

TEST_F(ChapterSelectScreenTest, TheBackButtonGoesToTheCharactersHomeAndForgetsThePage) {
    RegisterStub("CharacterHome");
    // A kept page other than the first, so that the 0 after the button means it was cleared.
    ChapterSelectView::keepX = -960;
    OpenChapterSelect(3);
    TapButton("BackButton");
    // Both values are set by the press, before the fade, so they are checked ahead of the scene
    // change.
    EXPECT_EQ(ChapterSelectView::keepX, 0);
    EXPECT_EQ(CharacterHomeModel::charId, 3);
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("CharacterHome"));
    EXPECT_FALSE(IsOpen("ChapterSelect"));
}

// No stub is registered here, so the game's own scene has to load, and without an error in the
// log.
TEST_F(ChapterSelectScreenTest, TheBackButtonOpensTheGamesCharacterHome) {
    OpenChapterSelect(2);
    TapButton("BackButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("CharacterHome"));
    EXPECT_FALSE(IsOpen("ChapterSelect"));
    EXPECT_FALSE(Logged("[error]"));
}

// Chapters 1 and 14 need items and drop out, which leaves 2 to 13: nine on the first page and
// three on the second.
TEST_F(ChapterSelectScreenTest, FreeModeListsChaptersWithoutItemsAndPagesOnlyBySwipes) {
    std::string story = "# twelve free chapters and two with items\n" + StoryRow(1, "1001");
    for (int id = 2; id <= 13; ++id) {
        story += StoryRow(id);
    }
    story += StoryRow(14, "1002");
    ReplaceStory(story);
    OpenChapterSelect(1, true);
    EXPECT_FALSE(Object("leftButton")->activeSelf());
    EXPECT_FALSE(Object("rightButton")->activeSelf());
    EXPECT_EQ(View().totalNum, 12);
    EXPECT_EQ(PageChapters(0).front(), "chapter2");
    EXPECT_EQ(PageChapters(1), (std::vector<std::string>{"chapter11", "chapter12", "chapter13"}));
    Swipe(SlideDirection::Left);
    WaitForMove();
    EXPECT_EQ(View().ShownPage(), 1);

    ChapterSelectModel::isFree = false;
    OpenChapterSelect(1, false);
    EXPECT_TRUE(Object("leftButton")->activeSelf());
    // Outside free mode all 14 rows are listed, whether they need items or not.
    EXPECT_EQ(View().totalNum, 14);
}

TEST_F(ChapterSelectScreenTest, AKeptPageBeyondAShorterListShowsItsLastPage) {
    ReplaceStory(StoryChain(4));
    // This is the offset of page 2, but four chapters fill just one page, so the strip must be
    // brought back to 0.
    ChapterSelectView::keepX = -1920;  // kept from a longer list
    OpenChapterSelect();
    EXPECT_EQ(StripX(), 0);
    EXPECT_EQ(LitDot(), 0);
}

TEST_F(ChapterSelectScreenTest, CharacterZeroListsTheFirstCharactersStory) {
    OpenChapterSelect(0);
    // The 0 is replaced in the model itself, so code that reads charId later gets 1 as well.
    EXPECT_EQ(ChapterSelectModel::charId, 1);
    EXPECT_EQ(View().totalNum, 4);
}

}  // namespace
}  // namespace Quenbrook::Testing
