// "qbtool play --do": the player's actions at the pauses, each checked as the transcript it gives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/PlayToolTest.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

using Lines = std::vector<std::string>;

// Plays one short script with "--do LINE:ACTION" steps and compares the printed events with an
// expected transcript. Script lines count from 0: texts at 1, 2, 4 and 7, the menu at 5, the label
// of its first option at 6. The fixture writes script and branch table, Play() adds the steps to a
// fixed command line, and Transcript() builds the expected text from shared and case-specific
// pieces. Steps that cannot be matched to a pause or a backlog line end with status 1, malformed
// ones with status 2.
constexpr const char* SCRIPT =
    "BGM再生\t1\n"
    "テキスト\t湊\tあ\ta\tA\n"
    "テキスト\t\tい\ti\tI\n"
    "SE再生\t2\t0\n"
    "テキスト\t湊\tう\tu\tU\n"
    "分岐\tb1\tA/はい/yes/si\tB/いいえ/no/no\n"
    "ラベル\tA\n"
    "テキスト\t\tえ\te\tE\n";

// Normal play up to the pause at line 4, and from the menu to the end with the first option.
const Lines TO_LINE_4 = {"exec 0 BGM再生",  "exec 1 テキスト", "autosave 1",  "say 1 湊 あ", "pause 1",
                         "exec 2 テキスト", "autosave 2",      "say 2 - い",  "pause 2",     "exec 3 SE再生",
                         "exec 4 テキスト", "autosave 4",      "say 4 湊 う", "pause 4"};
// Usable only where the menu is reached in normal play and the language is still Japanese. The
// auto case has no "autosave 5" or "pause 5", and the language case ends with "say 7 - e", so both
// spell out their own ending.
const Lines FROM_MENU = {"exec 5 分岐", "menu b1 A/B",   "autosave 5",      "pause 5",
                         "choose b1 1", "exec 6 ラベル", "exec 7 テキスト", "autosave 7",
                         "say 7 - え",  "pause 7",       "complete"};

// Ends each line with a newline, the last one too, so the result can be compared with the tool's
// whole output.
std::string Transcript(std::initializer_list<Lines> parts) {
    std::string text;
    for (const Lines& part : parts) {
        for (const std::string& line : part) {
            text += line + "\n";
        }
    }
    return text;
}

class PlayActionsTest : public Testing::PlayToolTest {
  protected:
    // The base fixture is set up first; then the menu's id b1 gets its row in the branch table.
    void SetUp() override {
        PlayToolTest::SetUp();
        Write("tables/branch", "b1\t1\t5\n");
        Write("script.txt", SCRIPT);
    }
    // The one choice answers the script's one menu with option A. The extra arguments come last,
    // so a case can end the command line with an option that lacks its value.
    Testing::ToolResult Play(const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"play",
                                         "--script",
                                         (temp.Path() / "script.txt").string(),
                                         "--tables",
                                         (temp.Path() / "tables").string(),
                                         "--choices",
                                         "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Testing::RunQbTool(args, temp.Path());
    }
};

TEST_F(PlayActionsTest, EachActionGivesItsTranscript) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {"rewind walks back through the text; the player's stop resumes at the newest undo line",
         {"--do", "4:rewind", "--do", "2:stop"},
         Transcript(
             {TO_LINE_4,
              {"do 4 rewind",     "mode REWIND 4", "exec 4 テキスト", "say 4 湊 う",     "exec 3 SE停止",
               "exec 2 テキスト", "say 2 - い",    "do 2 stop",       "mode NORMAL 1",   "exec 1 テキスト",
               "autosave 1",      "say 1 湊 あ",   "pause 1",         "exec 2 テキスト", "autosave 2",
               "say 2 - い",      "pause 2",       "exec 3 SE再生",   "exec 4 テキスト", "autosave 4",
               "say 4 湊 う",     "pause 4"},
              FROM_MENU})},
        // Two steps at one pause, in the order given. Forward runs read text to the menu; the wait left by
        // the stopped rewind is not cancelled and runs the menu line once more in normal play.
        {"forward over read text after a rewind, up to the menu",
         {"--do", "4:rewind", "--do", "1:stop", "--do", "1:forward"},
         Transcript(
             {TO_LINE_4,
              {"do 4 rewind",     "mode REWIND 4",   "exec 4 テキスト", "say 4 湊 う",    "exec 3 SE停止",
               "exec 2 テキスト", "say 2 - い",      "exec 1 テキスト", "say 1 湊 あ",    "do 1 stop",
               "mode NORMAL 0",   "do 1 forward",    "mode FORWARD 0",  "exec 0 BGM再生", "exec 1 テキスト",
               "say 1 湊 あ",     "exec 2 テキスト", "say 2 - い",      "exec 3 SE再生",  "exec 4 テキスト",
               "say 4 湊 う",     "exec 5 分岐",     "menu b1 A/B",     "mode NORMAL 5"},
              FROM_MENU})},
        {"auto plays on by itself and stops at the menu",
         {"--do", "1:auto"},
         Transcript({{"exec 0 BGM再生",  "exec 1 テキスト", "autosave 1",      "say 1 湊 あ", "pause 1",
                      "do 1 auto",       "mode AUTO 2",     "exec 2 テキスト", "say 2 - い",  "exec 3 SE再生",
                      "exec 4 テキスト", "say 4 湊 う",     "exec 5 分岐",     "menu b1 A/B", "mode NORMAL 5",
                      "choose b1 1",     "exec 6 ラベル",   "exec 7 テキスト", "autosave 7",  "say 7 - え",
                      "pause 7",         "complete"}})},
        {"the language switch redraws the box and later lines follow it",
         {"--do", "2:lang:eng"},
         Transcript({{"exec 0 BGM再生",  "exec 1 テキスト", "autosave 1",      "say 1 湊 あ", "pause 1",
                      "exec 2 テキスト", "autosave 2",      "say 2 - い",      "pause 2",     "do 2 lang:eng",
                      "say 2 - i",       "exec 3 SE再生",   "exec 4 テキスト", "autosave 4",  "say 4 湊 u",
                      "pause 4",         "exec 5 分岐",     "menu b1 A/B",     "autosave 5",  "pause 5",
                      "choose b1 1",     "exec 6 ラベル",   "exec 7 テキスト", "autosave 7",  "say 7 - e",
                      "pause 7",         "complete"}})},
        {"a backlog entry replays through skip and restore and shows its line once",
         {"--do", "4:backlog:2"},
         Transcript(
             {TO_LINE_4,
              {"do 4 backlog:2", "mode SKIP 0", "exec 0 BGM再生", "exec 0 BGM再生", "exec 1 テキスト",
               "exec 2 テキスト", "mode NORMAL 2", "restore 2", "exec 2 テキスト", "autosave 2", "say 2 - い",
               "pause 2", "exec 3 SE再生", "exec 4 テキスト", "autosave 4", "say 4 湊 う", "pause 4"},
              FROM_MENU})},
        {"the screen ignores what it would ignore",
         {"--do", "1:forward", "--do", "5:rewind", "--do", "7:stop"},
         Transcript({{"exec 0 BGM再生",
                      "exec 1 テキスト",
                      "autosave 1",
                      "say 1 湊 あ",
                      "pause 1",
                      "do 1 forward: refused, the next text line is unread, or a menu comes first",
                      "exec 2 テキスト",
                      "autosave 2",
                      "say 2 - い",
                      "pause 2",
                      "exec 3 SE再生",
                      "exec 4 テキスト",
                      "autosave 4",
                      "say 4 湊 う",
                      "pause 4",
                      "exec 5 分岐",
                      "menu b1 A/B",
                      "autosave 5",
                      "pause 5",
                      "do 5 rewind: refused, not on a text line",
                      "choose b1 1",
                      "exec 6 ラベル",
                      "exec 7 テキスト",
                      "autosave 7",
                      "say 7 - え",
                      "pause 7",
                      "do 7 stop: refused, not in forward, rewind or auto play",
                      "complete"}})},
    };
    for (const Case& c : cases) {
        const auto result = Play(c.args);
        // A refused action does not fail the run: the last case prints three refusals and still
        // ends with status 0.
        EXPECT_EQ(result.status, 0) << c.name << "\n" << result.err;
        // The whole output is compared, so an extra, missing or reordered event fails the case.
        EXPECT_EQ(result.out, c.expected) << c.name;
    }
}

TEST_F(PlayActionsTest, AStepNeverCarriedOutOrABacklogLineNotListedFailsTheRun) {
    const auto never = Play({"--do", "40:stop", "--shot", "3:x.png"});
    EXPECT_EQ(never.status, 1);
    EXPECT_NE(never.err.find("--do 40:stop was not carried out: play did not pause at line 40"),
              std::string::npos)
        << never.err;
    EXPECT_NE(never.err.find("--shot 3:x.png was not carried out: play did not pause at line 3"),
              std::string::npos)
        << never.err;
    // Steps left over do not cut the run short; it still reaches the end of the script.
    EXPECT_TRUE(never.out.ends_with("complete\n"));

    const auto unlisted = Play({"--do", "4:backlog:3"});
    EXPECT_EQ(unlisted.status, 1);
    EXPECT_NE(unlisted.err.find("--do 4:backlog:3: the backlog lists no line 3 (it lists 1 2 4)"),
              std::string::npos)
        << unlisted.err;
}

TEST_F(PlayActionsTest, BadStepsAreRefusedAsArguments) {
    // In order: unknown action, line that is no number, negative line, unknown language, backlog
    // without a line, step without an action, shot without a file name, and option without a
    // value.
    for (const std::vector<std::string>& args :
         {Lines{"--do", "4:fly"}, Lines{"--do", "x:stop"}, Lines{"--do", "-1:stop"},
          Lines{"--do", "4:lang:fra"}, Lines{"--do", "4:backlog:"}, Lines{"--do", "4"}, Lines{"--shot", "4:"},
          Lines{"--shot"}}) {
        const auto result = Play(args);
        EXPECT_EQ(result.status, 2) << args.back();
        // The empty output shows that the arguments are refused before the first script line runs.
        EXPECT_EQ(result.out, "") << args.back();
        EXPECT_NE(result.err.find("qbtool play: "), std::string::npos) << args.back();
    }
}

}  // namespace
}  // namespace Quenbrook
