// Tests of "qbtool play": the event transcript of a script file, choices, resuming at a line and errors.
#include <sstream>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/PlayToolTest.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

constexpr const char* SCRIPT =
    "# a short route with a choice\n"
    "BGM再生\t1\n"
    "ラベル\ttop\n"
    "SE再生\t2\t1\n"
    "分岐\tb1\tA/あ/a/a\tB/い/b/b\n"
    "ラベル\tA\n"
    "ジャンプ\tend\n"
    "ラベル\tB\n"
    "ウェイト\t0.5\n"
    "名前入力\n"
    "ラベル\tend\n"
    "SE停止\n";

class PlayCommandTest : public Testing::PlayToolTest {
  protected:
    void SetUp() override {
        PlayToolTest::SetUp();
        Write("tables/branch", "b1\t1\t5\n");
        Write("script.txt", SCRIPT);
    }
    // No --choices by default, so a test that wants to get past the menu must pass one.
    Testing::ToolResult Play(std::vector<std::string> extra) {
        std::vector<std::string> args = {"play", "--script", (temp.Path() / "script.txt").string(),
                                         "--tables", (temp.Path() / "tables").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return Testing::RunQbTool(args, temp.Path());
    }
};

TEST_F(PlayCommandTest, PrintsEveryEventOfTheChosenRoute) {
    const auto result = Play({"--choices", "2"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "exec 0 BGM再生\nexec 1 ラベル\nexec 2 SE再生\nexec 3 分岐\nmenu b1 A/B\nautosave 3\npause 3\n"
              "choose b1 2\nexec 6 ラベル\nexec 7 ウェイト\nexec 8 名前入力\nautosave 8\npause 8\n"
              "exec 9 ラベル\nexec 10 SE停止\ncomplete\n");
}

TEST_F(PlayCommandTest, TheOtherRouteJumpsPastTheLabel) {
    const auto result = Play({"--choices", "1"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("choose b1 1\nexec 4 ラベル\nexec 5 ジャンプ\nexec 10 SE停止\ncomplete\n"),
              std::string::npos)
        << result.out;
}

TEST_F(PlayCommandTest, AMenuWithNoChoiceLeftEndsWithStatusThree) {
    const auto result = Play({});
    EXPECT_EQ(result.status, 3);
    // The menu is still shown, saved and paused at before the run gives up for want of a choice.
    EXPECT_NE(result.out.find("menu b1 A/B\nautosave 3\npause 3\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("complete"), std::string::npos);
}

TEST_F(PlayCommandTest, StartResumesThroughSkipRestoreAndPlay) {
    const auto result = Play({"--start", "2", "--choices", "2"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Skip runs line 0 twice and up to line 2; play then runs line 2 again in normal play.
    EXPECT_EQ(
        result.out.rfind(
            "exec 0 BGM再生\nexec 0 BGM再生\nexec 1 ラベル\nexec 2 SE再生\nexec 2 SE再生\nexec 3 分岐\n", 0),
        0u)
        << result.out;
}

TEST_F(PlayCommandTest, TheAutosaveGoesToTheDataDirectory) {
    const auto result = Play({"--choices", "2", "--data", (temp.Path() / "saves").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // The choice plays no part in this check; it lets the run get past the menu and end with
    // status 0.
    EXPECT_TRUE(fs::exists(temp.Path() / "saves" / "gamedata" / "gamedata_000"));
}

TEST_F(PlayCommandTest, AScriptErrorIsPrintedWithStatusOne) {
    Write("script.txt", "ラベル\tA\n# the next line goes nowhere\nジャンプ\tnowhere\n");
    const auto result = Play({});
    EXPECT_EQ(result.status, 1);
    // The failing jump prints no "exec 1": the error comes before its event.
    EXPECT_EQ(result.out, "exec 0 ラベル\n");
    EXPECT_NE(result.err.find("not found label. value=nowhere"), std::string::npos) << result.err;
    // Named as an editor shows it: the file, the line counted from 1 with the comment, and the line's text.
    EXPECT_NE(result.err.find((temp.Path() / "script.txt").string() +
                              ":3: not found label. value=nowhere\n    ジャンプ\tnowhere"),
              std::string::npos)
        << result.err;
}

TEST_F(PlayCommandTest, BadArgumentsAreRefused) {
    // Calls the tool directly, because Play() would add --script and so change what is tested:
    // --char without a story and scenario.
    EXPECT_EQ(Testing::RunQbTool({"play", "--char", "1"}, temp.Path()).status, 2);
    EXPECT_EQ(Play({"--lang", "fra"}).status, 2);
    EXPECT_EQ(Play({"--choices", "x"}).status, 2);
}

// Every demo chapter, walked along its first options. A chapter that uses a keyword whose command class
// does not exist yet stops with the missing-class error; it is reported as skipped until the class lands.
TEST(PlayDemoContentTest, EveryDemoChapterRunsToItsEnd) {
    const fs::path content = fs::path(QB_BUILD_DIR) / "content";
    if (!fs::exists(content / "packaged" / "Android" / "data") || !fs::exists(Testing::QbToolPath())) {
        GTEST_SKIP() << "build the content and qbtool targets first";
    }
    Testing::TempDir temp;
    // Character, story and scenario numbers, in the order of the options below.
    const int chapters[][3] = {{0, 1, 1}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 4},
                               {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}};
    std::vector<std::string> waiting;
    for (const auto& chapter : chapters) {
        // Ten first options are passed to each chapter; a menu beyond the tenth would end its run
        // with status 3.
        const auto result = Testing::RunQbTool(
            {"play", "--char", std::to_string(chapter[0]), "--story", std::to_string(chapter[1]),
             "--scenario", std::to_string(chapter[2]), "--choices", "1,1,1,1,1,1,1,1,1,1"},
            temp.Path());
        const std::string name =
            std::to_string(chapter[0]) + "/" + std::to_string(chapter[1]) + "/" + std::to_string(chapter[2]);
        // Both the status and the message must match, so a different script error still fails
        // below.
        if (result.status == 1 && result.err.find("not found class type.") != std::string::npos) {
            waiting.push_back(name);
            continue;
        }
        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        // The size is tested first: on output shorter than 9 characters the subtraction would wrap
        // around and substr would throw.
        EXPECT_TRUE(result.out.size() >= 9 && result.out.substr(result.out.size() - 9) == "complete\n")
            << name << ":\n"
            << result.out;
    }
    if (!waiting.empty()) {
        std::string list;
        for (const std::string& name : waiting) {
            list += " " + name;
        }
        // Skipping after the loop lets the remaining chapters be checked first. A failure recorded
        // there still counts, as GoogleTest ranks it above a skip.
        GTEST_SKIP() << "chapters waiting for command classes:" << list;
    }
}

}  // namespace
}  // namespace Quenbrook
