// What a slot shows: nothing but "no save data" when empty; otherwise its character or story, the chapter,
// the next line of text with the player's name, the date and the closeness figure.
#include <string>

#include "platform/text/FixedFont.h"
#include "screens/menu/saveload/SaveLoadTestSupport.h"
#include "screens/menu/saveload/SlotDate.h"
#include "screens/menu/saveload/SlotText.h"

namespace Quenbrook::Testing {
namespace {

TEST_F(SaveLoadTest, AnEmptySlotShowsNoSaveDataInBothModes) {
    for (const int mode : {SaveLoadModel::modeLoad, SaveLoadModel::modeSave}) {
        SCOPED_TRACE(mode);
        if (mode == SaveLoadModel::modeLoad) {
            OpenFromHome();
        } else {
            OpenOverChapter(mode);
        }
        EXPECT_EQ(SlotText(5, "gametxt"), Ui(SaveLoad::ID_NO_SAVEDATA));
        EXPECT_FALSE(SlotShows(5, "icon_char"));
        EXPECT_FALSE(SlotShows(5, "closenessTxt"));
        EXPECT_FALSE(SlotShows(5, "percentTxt"));
        EXPECT_EQ(SlotText(5, "chapterTxt"), "");  // the template's texts
        EXPECT_EQ(SlotText(5, "savedate"), "----/--/-- --:--");
        const bool saving = mode == SaveLoadModel::modeSave;
        EXPECT_EQ(ScreenObject("TitleSave")->activeSelf(), saving);
        EXPECT_EQ(ScreenObject("TitleLoad")->activeSelf(), !saving);
        TearDown();
        SetUp();
    }
}

struct SlotCase {
    const char* name;
    int charId, storyId, scenarioId, line;
    const char* chapter;  // "chapterTxt"
    const char* text;     // "gametxt"
    const char* icon;
};

class SaveLoadSlotTest : public SaveLoadTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SaveLoadSlotTest, ShowsItsChapterAndNextLine) {
    const SlotCase& slot = GetParam();
    heroine = "Lucía";
    beforeStart = [slot] { WriteSlot(3, Record(slot.charId, slot.storyId, slot.scenarioId, slot.line)); };
    OpenFromHome();
    EXPECT_EQ(SlotText(3, "chapterTxt"), slot.chapter);
    EXPECT_EQ(SlotText(3, "gametxt"), slot.text);
    ASSERT_TRUE(SlotShows(3, "icon_char"));
    EXPECT_EQ(SlotChild(3, "icon_char").GetComponent<Platform::Image>()->sprite->name, slot.icon);
    EXPECT_TRUE(SlotShows(3, "closenessTxt"));
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveLoadSlotTest,
    ::testing::Values(
        // The saved line is a text line: it is the one shown.
        SlotCase{"AtATextLine", 1, 1, 1, 3, "Minato Chapter 1",
                 "At the top of the lane on the cape, a white lighthouse stood as if pinned to the sky.",
                 "icon_001"},
        // Longer than the two lines of the slot.
        SlotCase{"ALongLineIsCut", 0, 1, 1, 4, "Prologue Part 1",
                 "Outside: the smell of the sea, cobbled slopes and an old clock tower. The seasi...",
                 "icon_000"},
        // Not a text line: the first text line after it.
        SlotCase{"BeforeATextLine", 1, 1, 1, 5, "Minato Chapter 1",
                 "\"...You're loud. You scared off the gulls.\"", "icon_001"},
        SlotCase{"ThePlayersNameIsPutIn", 1, 1, 3, 4, "Minato Chapter 2 Best End",
                 "\"Lucía. Would you help me light the lamp tonight?\"", "icon_001"},
        SlotCase{"ThePrologueHasItsOwnName", 0, 1, 1, 0, "Prologue Part 1",
                 "The whistle sounded once, and the train slowed to a stop.", "icon_000"},
        // Past the last text line: no text.
        SlotCase{"NoTextLeft", 2, 1, 1, 10'000, "Kai Chapter 1", "", "icon_002"},
        // Another story of the character: its label instead of the name (the demo has no such chapter).
        SlotCase{"AnotherStory", 4, 2, 1, 0, "Another Story", "", "icon_004"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveLoadTest, TheDateFollowsTheMainLanguageAndANeverSetTimeShowsNow) {
    for (const auto& [lang, saved, never] :
         {std::tuple{LanguageCode::Japanese, "2023/12/31 23:59", "2024/03/09 21:05"},
          std::tuple{LanguageCode::English, "12/31/2023 23:59", "03/09/2024 21:05"},
          std::tuple{LanguageCode::Spanish, "31/12/2023 23:59", "09/03/2024 21:05"}}) {
        SCOPED_TRACE(saved);
        language = lang;
        beforeStart = [] {
            GameData game = Record(1, 1, 1, 0);
            game.lastSavedTime = Platform::DateTime{2023, 12, 31, 23, 59, 30, 0}.Ticks();
            WriteSlot(1, game);
            WriteSlot(2, Record(1, 1, 1, 0));
        };
        OpenFromHome();
        EXPECT_EQ(SlotText(1, "savedate"), saved);
        EXPECT_EQ(SlotText(2, "savedate"), never);
        TearDown();
        SetUp();
    }
}

TEST_F(SaveLoadTest, ClosenessIsTheStorysIntimacyOutOfTwelve) {
    // Branch points: b01_01 gives 10, 5 or 0; b01_02 gives 10 or 2.
    struct Case {
        std::vector<std::pair<const char*, int>> choices;
        const char* shown;
    };
    const std::vector<Case> cases{{{}, "0"},
                                  {{{"b01_01", 2}}, "42"},                   // 5 / 12
                                  {{{"b01_01", 1}}, "83"},                   // 10 / 12
                                  {{{"b01_01", 1}, {"b01_02", 2}}, "100"},   // 12 / 12
                                  {{{"b01_01", 2}, {"b01_02", 1}}, "125"}};  // more than the whole
    beforeStart = [&cases] {
        for (size_t i = 0; i < cases.size(); ++i) {
            GameData game = Record(1, 1, 1, 0);
            for (const auto& [branch, option] : cases[i].choices) {
                game.Character(1).Story(1).SetBranchResult(branch, option, true);
            }
            WriteSlot(int(i) + 1, game);
        }
    };
    OpenFromHome();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(SlotText(int(i) + 1, "closenessTxt"), cases[i].shown) << i;
    }
}

// The fitting alone, on fixed metrics: each character is as wide as the font size.
TEST(SlotTextTest, ALineThatDoesNotFitEndsInThreeDotsInsideTheBox) {
    Platform::GameObject& button = *Platform::GameObject::Create("save01");
    Platform::GameObject& object = *Platform::GameObject::Create("gametxt", &button);
    object.Transform().sizeDelta = {100, 10};  // one line of ten characters
    auto& text = object.AddComponent<Platform::Text>();
    text.font = std::make_shared<Platform::FixedFont>();
    text.fontSize = 10;
    text.wrap = true;
    EXPECT_EQ(SlotText::Fit("0123456789", text), "0123456789");
    EXPECT_EQ(SlotText::Fit("0123456789A", text), "0123456...");
    EXPECT_EQ(SlotText::Fit("", text), "");
    // A pair is two units and twice as wide; a cut never splits one.
    EXPECT_EQ(SlotText::Fit("0123\U0001F600\U0001F600\U0001F600", text),
              "0123\U0001F600\U0001F600\U0001F600");
    EXPECT_EQ(SlotText::Fit("0123\U0001F600\U0001F600\U0001F600X", text), "0123\U0001F600...");
    // Two lines of room: the cut is where the second line overflows.
    object.Transform().sizeDelta = {100, 20};
    EXPECT_EQ(SlotText::Fit("0123456789ABCDEFGHIJ", text), "0123456789ABCDEFGHIJ");
    EXPECT_EQ(SlotText::Fit("0123456789ABCDEFGHIJK", text), "0123456789ABCDEFG...");
    Platform::GameObject::DestroyImmediate(&button);
}

TEST_F(SaveLoadTest, TheSlotTextIsTheNextTextLineInTheLanguageWithTheNameOnOneLine) {
    Open();  // the game's languages
    EXPECT_EQ(SlotText::OneLine("#name#,\nwait.\r\n#name#!", "Ana"), "Ana,wait.Ana!");
    const NovelEngine::MasterEx::Rows script{{"テキスト", "", "一", "one", "uno"},
                                             {"背景表示", "3", "1.0"},
                                             {"テキスト2", "", "二", "two", "dos"},
                                             {"テキスト", "湊", "三", "three", "tres"}};
    EXPECT_EQ(SlotText::NextText(script, 0, LanguageCode::English), "one");
    EXPECT_EQ(SlotText::NextText(script, 1, LanguageCode::Spanish), "tres");  // only "テキスト" counts
    EXPECT_EQ(SlotText::NextText(script, 1, LanguageCode::Japanese), "三");
    EXPECT_EQ(SlotText::NextText(script, 4, LanguageCode::English), "");
}

}  // namespace
}  // namespace Quenbrook::Testing
