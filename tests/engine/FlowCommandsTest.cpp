// Labels, jumps, branch menus and choices, intimacy jumps, waits and the name entry, run through the
// interpreter.
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "engine/NovelException.h"
#include "engine/command/CommandFactory.h"
#include "engine/flow/Branch.h"
#include "engine/flow/Label.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using ::testing::ElementsAre;

// Runs small scripts through the interpreter and judges each flow command by the events in the
// transcript, which Take returns and empties. Run loads and plays a script, while Start only loads
// it, so that a test can record choices first or play it by Skip or forward play. Choices are kept
// in Story(), where branch jumps and intimacy jumps look them up. Each command also pushes an undo
// line to Ctx().history, and a rewind runs those lines newest first. Script lines count from 0.
class FlowTest : public InterpreterFixture {
  protected:
    // Runs `line` as line 1 of a script whose labels A (line 4) and B (line 6) are each followed by a text.
    int LineAfter(const std::string& line) {
        Run({"NULL", line, "テキスト|s|x|x|x", "NULL", "ラベル|A", "テキスト|s|a|a|a", "ラベル|B",
             "テキスト|s|b|b|b"});
        for (const std::string& event : Take()) {
            if (event.rfind("exec 2 ", 0) == 0 || event.rfind("exec 5 ", 0) == 0 ||
                event.rfind("exec 7 ", 0) == 0) {
                // The prefix "exec " has five characters, so the number starts at index 5 and stoi
                // stops at the blank after it: "exec 7 テキスト" gives 7.
                return std::stoi(event.substr(5));
            }
        }
        // No line has this number, so a jump that reaches none of the three texts fails the
        // comparison.
        return -1;
    }
};

TEST_F(FlowTest, EachKindOfJumpResumesWhereItsRulesSay) {
    EXPECT_EQ(LineAfter("ラベル|C"), 2);
    EXPECT_EQ(LineAfter("ジャンプ|A"), 5);               // after the label line
    EXPECT_EQ(LineAfter("ジャンプ2|7"), 7);              // at the line itself
    EXPECT_EQ(LineAfter("分岐ジャンプ|b1|1/A|2/B"), 5);  // at the label line (which does nothing)
    EXPECT_EQ(LineAfter("親密度ジャンプ|0/9/B|10/99/A"), 7);
}

TEST_F(FlowTest, AnyKeywordContainingTheBranchWordKeepsTheLine) {
    // A line-number jump registered under a keyword that contains "分岐": its target line is not
    // advanced past, so play goes on one line earlier than with "ジャンプ2".
    NE::CommandFactory::Register("再分岐", "Quenbrook.NovelEngine.Command.Jump2");
    Run({"再分岐|3", "NULL", "SE停止", "ラベル|A"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 再分岐", "exec 2 SE停止", "exec 3 ラベル", "complete"));
}

TEST_F(FlowTest, BranchJumpRunsTheLabelLineItself) {
    Run({"分岐ジャンプ|b1|1/A|2/B", "NULL", "ラベル|A", "NULL", "ラベル|B"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 分岐ジャンプ", "exec 2 ラベル", "exec 3 NULL", "exec 4 ラベル",
                                    "complete"));
}

TEST_F(FlowTest, BranchJumpFollowsTheRecordedChoice) {
    Story().SetBranchResult("b1", 2, true);
    EXPECT_EQ(LineAfter("分岐ジャンプ|b1|1/A|2/B"), 7);
    Story().SetBranchStatus("b1", false);  // a withdrawn choice counts as none: the default case
    // The default is the case listed first, whatever its number: 2/B stands before 1/A, so play
    // reaches B.
    EXPECT_EQ(LineAfter("分岐ジャンプ|b1|2/B|1/A"), 7);
}

TEST_F(FlowTest, EachFlowCommandPushesItsUndoLine) {
    struct Case {
        std::string line;
        std::vector<std::string> undo;  // the entry pushed under line 1
    };
    // The jumps by label, choice or intimacy are undone by ジャンプ2 to their own line, and a menu by
    // the cancel of its branch. The other lines are pushed as they were written.
    const Case cases[] = {
        {"ラベル|C", {"1", "ラベル", "C"}},
        {"ジャンプ|A", {"1", "ジャンプ2", "1"}},
        {"ジャンプ2|3", {"1", "ジャンプ2", "3"}},
        {"分岐ジャンプ|b1|1/A", {"1", "ジャンプ2", "1"}},
        {"親密度ジャンプ|0/99/A|100/999/A", {"1", "ジャンプ2", "1"}},
        {"分岐|b1|A/一/one/uno", {"1", "分岐キャンセル", "1", "1", "b1"}},
        {"ウェイト|0", {"1", "ウェイト", "0"}},
        {"名前入力", {"1", "名前入力"}},
        {"分岐キャンセル|1|1|b1", {"1", "分岐キャンセル", "1", "1", "b1"}},
    };
    for (const Case& c : cases) {
        Run({"NULL", c.line, "ラベル|A", "NULL"});
        const auto history = Ctx().history.ToArray();
        const auto entry =
            std::find_if(history.begin(), history.end(), [](const auto& e) { return e[0] == "1"; });
        ASSERT_NE(entry, history.end()) << c.line;
        EXPECT_EQ(*entry, c.undo) << c.line;
    }
}

TEST_F(FlowTest, Jump2ToTheLineCountEndsTheScript) {
    Run({"ジャンプ2|3", "NULL", "NULL"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 ジャンプ2", "complete"));
}

TEST_F(FlowTest, FlowErrorsNameTheirCause) {
    struct Case {
        std::string line;
        std::string message;
    };
    // The messages quote the script line with tabs where the script has bars.
    const Case cases[] = {
        {"ジャンプ|nowhere", "not found label. value=nowhere"},
        {"ジャンプ|A|B", "invalid parameters : ジャンプ\tA\tB"},
        {"ジャンプ2|5", "invalid line. value=5"},
        {"ジャンプ2|-1", "invalid line. value=-1"},
        {"ラベル", "invalid parameters : ラベル"},
        {"分岐|b1", "invalid parameters : 分岐\tb1"},
        {"分岐|b1|A/一/one", "invalid data. 分岐\tb1\tA/一/one"},
        {"分岐キャンセル|1|1", "invalid parameters : 分岐キャンセル\t1\t1"},
        {"ウェイト", "invalid parameters : ウェイト"},
        {"UI表示", "not set delegate function"},
    };
    for (const Case& c : cases) {
        // Cleared before the script is loaded, so that UI表示 finds no function to call.
        args.showUIFrame = nullptr;
        Start({c.line, "ラベル|A", "NULL"});
        try {
            // Start has not run anything yet, so the error comes out of this call, inside the try.
            NovelManager::Play();
            ADD_FAILURE() << c.line << ": no error";
        } catch (const NE::ScriptDataException& error) {
            EXPECT_EQ(error.what(), c.message) << c.line;
        }
        // The line that failed stays the current one.
        EXPECT_EQ(Ctx().currentLine, 0) << c.line;
    }
}

TEST_F(FlowTest, FriendlyJumpTakesTheFirstRangeThatHoldsTheTotal) {
    // b2 option 2 gives 10 points, option 1 gives 0.
    Story().SetBranchResult("b2", 2, true);
    // The total of 10 is above 0/9 and equals the lower end of 10/99, which counts as inside, so B
    // is taken.
    EXPECT_EQ(LineAfter("親密度ジャンプ|0/9/A|10/99/B"), 7);
    // Both ranges hold 10 here, and the one written first wins.
    EXPECT_EQ(LineAfter("親密度ジャンプ|0/20/A|10/99/B"), 5);
    LogCapture capture;
    // A range that cannot be read is logged and passed over; the ranges after it still count.
    EXPECT_EQ(LineAfter("親密度ジャンプ|bad|10/99/B"), 7);
    EXPECT_TRUE(capture.Contains("[FriendlyJump.GetLine] : invalid parameter format. bad"));
}

// The records' hook is the start-up's; the interpreter neither needs nor installs it.
TEST_F(FlowTest, FriendlyJumpReadsTheBranchTableWithoutTheRecordsHook) {
    NE::Data::StoryData::branchPoints = nullptr;
    Story().SetBranchResult("b2", 2, true);
    EXPECT_EQ(LineAfter("親密度ジャンプ|0/9/A|10/99/B"), 7);
    EXPECT_FALSE(NE::Data::StoryData::branchPoints);
}

TEST_F(FlowTest, FriendlyJumpWithoutAMatchingRangeIsAGeneralError) {
    // The single option of b3 gives 100 points, one more than the last range holds.
    SetBranchTable("b3\t100\n");
    Story().SetBranchResult("b3", 1, true);
    Start({"親密度ジャンプ|0/9/A|10/99/A", "ラベル|A"});
    try {
        NovelManager::Play();
        FAIL() << "expected the no-match error";
    } catch (const NE::GeneralException& error) {
        EXPECT_STREQ(error.what(),
                     "not match friendly condition. friendly=100,parameters=親密度ジャンプ 0/9/A 10/99/A");
    }
}

TEST_F(FlowTest, BranchMenuShowsTheOptionsInTheCurrentLanguageAndWaits) {
    saves.global.currentLanguage = 10;  // English
    // Each option is a label followed by its texts by language. Language 10 picks the second text,
    // so A/はい/Yes/Sí shows as A=Yes.
    Run({"NULL", "分岐|b1|A/はい/Yes/Sí|B/いいえ/No/No", "ラベル|A", "ラベル|B"});
    EXPECT_THAT(Take(),
                ElementsAre("exec 0 NULL", "exec 1 分岐", "menu b1 A=Yes/B=No", "autosave 1", "pause 1"));
    EXPECT_EQ(Ctx().currentLine, 1);
    // The save holds the menu's own line, not the one after it.
    EXPECT_EQ(saves.files.at(0).Character(1).line, 1);
    // A tap while the menu shows runs the menu line again.
    EXPECT_EQ(Top(), (std::vector<std::string>{"1", "分岐キャンセル", "1", "1", "b1"}));
}

TEST_F(FlowTest, AChoiceIsRecordedAndPlayGoesOnAtItsLabel) {
    Run({"NULL", "NULL", "分岐|b1|A/一/one/uno|B/二/two/dos", "NULL", "ラベル|A", "テキスト|s|a|a|a",
         "ラベル|B", "テキスト|s|b|b|b"});
    Take();
    NovelManager::SelectBranchMenu("b1", 2, "B");
    EXPECT_EQ(Story().GetBranchResult("b1"), 2);
    EXPECT_EQ(Ctx().uppedFriendly, 5);
    EXPECT_THAT(Take(), ElementsAre("exec 6 ラベル", "exec 7 テキスト"));
    const auto history = Ctx().history.ToArray();
    ASSERT_GE(history.size(), 4u);
    EXPECT_EQ(history[2], (std::vector<std::string>{"3", "ジャンプ2", "2"}));
    EXPECT_EQ(history[3], (std::vector<std::string>{"2", "分岐キャンセル", "1", "1", "b1"}));
}

TEST_F(FlowTest, ABadChoiceChangesNoSaveData) {
    Run({"分岐|b1|A/一/one/uno|B/二/two/dos", "ラベル|A", "ラベル|B"});
    EXPECT_THROW(NovelManager::SelectBranchMenu("b1", 3, "B"), NE::ScriptDataException);
    // The option number is valid here and only the label is unknown, so the label has to be looked
    // up before the choice is recorded.
    EXPECT_THROW(NovelManager::SelectBranchMenu("b1", 2, "Z"), NE::ScriptDataException);
    EXPECT_EQ(Story().GetBranchResult("b1"), 0);
    EXPECT_EQ(Ctx().currentLine, 0);
}

TEST_F(FlowTest, RewindingOverAChoiceWithdrawsItAndSkipsTheNextSave) {
    Run({"テキスト|s|0|0|0", "NULL", "NULL", "分岐|b1|A/一/one/uno|B/二/two/dos", "ラベル|A",
         "テキスト|s|a|a|a", "ラベル|B", "テキスト|s|b|b|b"});
    Tap();  // line 0 typed
    Tap();  // the menu
    NovelManager::SelectBranchMenu("b1", 2, "B");
    Tap();  // line 7 typed
    EXPECT_EQ(Story().GetFriendly(), 5);
    const int savesBefore = saves.saveCount;
    Take();
    // Each exec event now ends in the play mode, so a line that ran outside the rewind would not
    // read @3.
    transcript.withMode = true;
    NovelManager::RewindStart();
    Advance(1.0);
    // Undo lines run newest first: the text shown, its label, the jump back, the withdrawal, the lines
    // before the menu; the undo line of line 0 ends the rewind and clears the screen.
    EXPECT_THAT(Take(), ElementsAre("exec 7 テキスト @3", "exec 6 ラベル @3", "exec 4 ジャンプ2 @3",
                                    "exec 3 分岐キャンセル @3", "exec 2 NULL @3", "exec 1 NULL @3",
                                    "exec 0 テキスト @3", "ui off", "hide menu", "stop"));
    EXPECT_EQ(Story().GetBranchResult("b1"), 0);
    EXPECT_EQ(Story().GetFriendly(), 0);
    EXPECT_EQ(NovelManager::GetPlayMode(), NE::PlayMode::NORMAL);
    EXPECT_EQ(Ctx().currentLine, 0);
    // Back in normal play the first pause writes no save, the second does.
    Tap();
    Tap();
    EXPECT_EQ(saves.saveCount, savesBefore);
    Tap();  // on to the menu
    EXPECT_EQ(saves.saveCount, savesBefore + 1);
}

// The undo line of the choice's jump lands on line -1 or 0 when the menu is on line 0 or 1; the withdrawal
// and the undo lines before the menu must still run before the rewind stops at the start.
TEST_F(FlowTest, RewindingOverAChoiceWithdrawsItWhereverTheMenuIs) {
    for (int menuLine = 0; menuLine <= 3; ++menuLine) {
        SCOPED_TRACE("menu on line " + std::to_string(menuLine));
        // The NULL lines push the menu down to menuLine. Label A, its text, label B and its text
        // then follow at offsets 1 to 4.
        std::vector<std::string> lines(static_cast<size_t>(menuLine), "NULL");
        for (const char* line : {"分岐|b1|A/一/one/uno|B/二/two/dos", "ラベル|A", "テキスト|s|a|a|a",
                                 "ラベル|B", "テキスト|s|b|b|b"}) {
            lines.push_back(line);
        }
        Run(lines);
        NovelManager::SelectBranchMenu("b1", 2, "B");
        Tap();  // the text after label B typed
        ASSERT_EQ(Story().GetFriendly(), 5);
        const int savesBefore = saves.saveCount;
        Take();
        transcript.withMode = true;
        NovelManager::RewindStart();
        Advance(1.0);
        transcript.withMode = false;

        const auto at = [&](int offset, const char* keyword) {
            return "exec " + std::to_string(menuLine + offset) + " " + keyword + " @3";
        };
        std::vector<std::string> expected = {at(4, "テキスト"), at(3, "ラベル"), at(1, "ジャンプ2"),
                                             at(0, "分岐キャンセル")};
        for (int line = menuLine - 1; line >= 0; --line) {
            expected.push_back("exec " + std::to_string(line) + " NULL @3");
        }
        for (const char* event : {"ui off", "hide menu", "stop"}) {
            expected.push_back(event);
        }
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(Story().GetBranchResult("b1"), 0);
        EXPECT_EQ(Story().GetFriendly(), 0);
        EXPECT_TRUE(Ctx().history.Empty()) << "undo lines left over from before the start";
        EXPECT_EQ(Ctx().currentLine, 0);
        EXPECT_EQ(NovelManager::GetPlayMode(), NE::PlayMode::NORMAL);
        // One tap is enough, as the NULL lines before the menu do not wait.
        Tap();  // back at the menu: that pause writes no save
        EXPECT_EQ(Ctx().currentLine, menuLine);
        EXPECT_EQ(saves.saveCount, savesBefore);
    }
}

TEST_F(FlowTest, SkipTakesARecordedChoiceAndStopsAtAnUnrecordedMenu) {
    Story().SetBranchResult("b1", 2, true);
    Start({"NULL", "分岐|b1|A/一/one/uno|B/二/two/dos", "ラベル|A", "NULL", "ラベル|B", "NULL",
           "分岐|b2|A/a/a/a|B/b/b/b", "NULL"});
    NovelManager::Skip(7);
    const auto events = Take();
    EXPECT_THAT(events, ::testing::Contains("exec 5 NULL"));
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("exec 3 NULL")));
    // The menu is the last event: in skip mode neither an automatic save nor a pause comes after
    // it.
    EXPECT_EQ(events.back(), "menu b2 A=a/B=b");
    // Play resumes on the line before the unrecorded menu.
    EXPECT_EQ(Ctx().currentLine, 5);
    EXPECT_EQ(NovelManager::GetPlayMode(), NE::PlayMode::NORMAL);
}

TEST_F(FlowTest, SkipRunsLineZeroTwiceThenEachLineUpToTheTarget) {
    Start({"NULL", "SE停止", "NULL", "ラベル|A", "NULL"});
    NovelManager::Skip(3);
    EXPECT_THAT(Take(),
                ElementsAre("exec 0 NULL", "exec 0 NULL", "exec 1 SE停止", "exec 2 NULL", "exec 3 ラベル"));
    EXPECT_EQ(Ctx().currentLine, 3);
    NovelManager::Play();
    EXPECT_THAT(Take(), ElementsAre("exec 3 ラベル", "exec 4 NULL", "complete"));
}

TEST_F(FlowTest, SkipBeyondTheEndStopsAtTheLastLine) {
    Start({"NULL", "NULL"});
    NovelManager::Skip(50);
    // The target is cut to the last index, 1 for two lines.
    EXPECT_EQ(Ctx().currentLine, 1);
}

TEST_F(FlowTest, WaitLastsItsTimeInNormalPlayAFifthInForwardPlayAndNothingInSkip) {
    Run({"ウェイト|2", "NULL"});
    // 1.9 is just short of the wait of 2, and the 0.2 that follows takes it past.
    Advance(1.9);
    EXPECT_THAT(Take(), ElementsAre("exec 0 ウェイト"));
    Advance(0.2);
    EXPECT_THAT(Take(), ElementsAre("exec 1 NULL", "complete"));

    Start({"ウェイト|2", "テキスト|s|a|a|a"});
    Ctx().AddReadLine(1);  // forward play only runs text already read
    NovelManager::ForwardStart();
    // Forward play divides the wait by 5, giving 0.4, so 0.35 is too early and 0.45 is enough.
    Advance(0.35);
    EXPECT_THAT(Take(), ElementsAre("exec 0 ウェイト"));
    Advance(0.1);
    EXPECT_THAT(Take(), ElementsAre("exec 1 テキスト"));

    Start({"ウェイト|2", "NULL"});
    NovelManager::Skip(1);
    // No time is advanced in this part, so the wait cannot have taken any.
    EXPECT_THAT(Take(), ElementsAre("exec 0 ウェイト", "exec 0 ウェイト", "exec 1 NULL"));
}

TEST_F(FlowTest, NameInputOpensTheNameScreenAndWaitsOnlyInNormalPlay) {
    Run({"名前入力", "NULL"});
    // Opening the screen counts as a pause in normal play: the save comes first, then the pause,
    // both on the command's own line. Play stays there until the tap.
    EXPECT_THAT(Take(), ElementsAre("exec 0 名前入力", "name screen", "autosave 0", "pause 0"));
    Tap();
    EXPECT_THAT(Take(), ElementsAre("exec 1 NULL", "complete"));
}

TEST_F(FlowTest, LabelCollectTrimsNamesAndRefusesDuplicates) {
    const auto labels = NE::Command::Label::Collect(Script({"ラベル| A ", "NULL", "ラベル|B"}));
    EXPECT_EQ(labels.at("A"), 0);
    EXPECT_EQ(labels.at("B"), 2);
    // The second name has a tab at its end. Names are trimmed before they are compared, so both
    // are A and clash.
    EXPECT_THROW(NE::Command::Label::Collect(Script({"ラベル|A", "ラベル|A\t"})), NE::ScriptDataException);
}

TEST_F(FlowTest, BranchTableLooksUpPointsAndTotals) {
    EXPECT_EQ(NE::Command::Branch::GetData("b2"), (std::vector<int>{0, 10, 3}));
    EXPECT_EQ(NE::Command::Branch::GetPoint("b2", 3), 3);
    try {
        // The three points of b2 answer to options 1 to 3, so 4 is one past the end.
        NE::Command::Branch::GetPoint("b2", 4);
        FAIL();
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "invalid selectId. textId=b2,lang=4");
    }
    try {
        NE::Command::Branch::GetData("zz");
        FAIL();
    } catch (const NE::ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "not found branchId. value = zz");
    }
    NE::Data::BranchMap branches;
    branches.Set("b1", NE::Data::BranchData("b1", 2, true));
    // This choice is withdrawn, so its 10 points are left out and only the 5 of b1 remain in the
    // total.
    branches.Set("b2", NE::Data::BranchData("b2", 2, false));
    EXPECT_EQ(NE::Command::Branch::GetTotalPoint(branches), 5);
}

}  // namespace
}  // namespace Quenbrook::Testing
