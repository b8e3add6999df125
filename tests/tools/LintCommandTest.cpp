// Tests of "qbtool lint": each check shown by a small script, the reading of damaged files, exit statuses,
// and the demo content linting clean.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Runs "qbtool lint" on small scripts and checks its exit status and findings. Lint() saves a text
// as chapter.txt in the test's temporary folder and passes that path to the tool; the tests then
// search the output for the same path followed by the expected position and message. Status 0
// means no error, 1 an error or a warning under --werror, and 2 a refused option. The last test
// lints the demo scenarios of the source tree instead.
class LintCommandTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so an unbuilt tool
    // gives just this message.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
    }

    // The text goes out byte for byte, so zero bytes, CR and broken UTF-8 reach the tool
    // unchanged.
    fs::path Write(const std::string& name, const std::string& text) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        Platform::WriteAllBytesAtomic(temp.Path() / name, bytes);
        return temp.Path() / name;
    }
    // Options go between "lint" and the path. The file name is fixed, so a second call in one test
    // replaces the script, and the tests can build the expected path themselves.
    Testing::ToolResult Lint(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"lint"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(Write("chapter.txt", text).string());
        return Testing::RunQbTool(args, temp.Path());
    }

    Testing::TempDir temp;
};

struct LintCase {
    const char* name;
    const char* script;
    // Columns count characters from 1, not bytes: in "ジャンプ\tnowhere" four characters and a tab
    // precede the label, hence ":1:6". The text may stop before the end of the output line.
    const char* expected;  // a line of the output, after the file name
};

// A short scene every case may build on: a known speaker and a menu with two options.
const LintCase CASES[] = {
    {"misspelt keyword", "テキスド\t\tあ\ta\ta\n",
     ":1:1: error: unknown keyword \"テキスド\"; did you mean \"テキスト\"?"},
    {"blank instead of tab", "BGM再生 1\n",
     ":1:1: error: unknown keyword \"BGM再生 1\": a blank follows \"BGM再生\""},
    {"unknown speaker", "テキスト\t誰か\tあ\ta\ta\n",
     ":1:6: error: unknown speaker \"誰か\" (not in the table \"name\")"},
    {"missing music", "BGM再生\t999\n", ":1:7: error: the music \"999\" needs the archive \"sound/bgm_999\""},
    {"missing label", "ジャンプ\tnowhere\n",
     ":1:6: error: \"ジャンプ\" goes to the label \"nowhere\", which is not defined"},
    {"label with blanks", "ラベル\tA\nジャンプ\t A\n",
     ":2:6: error: \"ジャンプ\" goes to the label \" A\", which is written"},
    {"duplicate label", "ラベル\tA\nテキスト\t\tあ\ta\ta\nラベル\t A \n",
     ":3:5: error: the label \"A\" is defined twice (first at line 1)"},
    {"a language missing", "テキスト\t\tあ\ta\n",
     ":1: error: a text line holds a speaker and one text per language (jpn/eng/spa); this one has 2 texts"},
    {"menu option short", "分岐\tb01_01\tA/あ/a\tB/い/b/b\tC/う/c/c\nラベル\tA\nラベル\tB\nラベル\tC\n",
     ":1:11: error: menu option 1 needs a label and one text per language (jpn/eng/spa) joined by \"/\"; it "
     "has 3 parts"},
    {"unknown branch id", "分岐\tzz\tA/あ/a/a\nラベル\tA\n",
     ":1:4: error: the branch id \"zz\" is not in the table \"branch\""},
    {"bad escape", "テキスト\t\tあ\ta\tb\\\n", ":1:12: error: invalid escape: lone backslash"},
    {"bad parameter", "ウェイト\tabc\n", ":1: error: \"ウェイト\": "},
    {"written undo line", "分岐キャンセル\t1\t1\tb01_01\n",
     ":1:1: error: \"分岐キャンセル\" only undoes a choice"},
    {"jump2 out of range", "ジャンプ2\t9\n",
     ":1:7: error: \"ジャンプ2\" needs a line number from 0 to 1, got \"9\""},
    {"unreachable", "ジャンプ\tend\nSE停止\nSE停止\nラベル\tend\n",
     ":2: warning: no path reaches lines 2 to 3"},
    {"loop without pause", "ラベル\tloop\nSE停止\nジャンプ\tloop\n",
     ":1: error: the lines 1 to 3 loop without a text, menu, name entry or wait"},
    {"lines counted as an editor does", "# a comment\n\nジャンプ\tx\n",
     ":3:6: error: \"ジャンプ\" goes to the label \"x\""},
};

TEST_F(LintCommandTest, EachCheckNamesTheFileAndLine) {
    for (const LintCase& c : CASES) {
        const auto result = Lint(c.script);
        const std::string file = (temp.Path() / "chapter.txt").string();
        // Path and expected text are joined without a gap, so the position must directly follow
        // the file name. Further findings for the same script do not fail the case.
        EXPECT_NE(result.out.find(file + c.expected), std::string::npos) << c.name << ":\n"
                                                                         << result.out << result.err;
    }
}

TEST_F(LintCommandTest, ALoopWithATextLineIsFine) {
    const auto result = Lint("ラベル\tloop\nテキスト\t\tあ\ta\ta\nジャンプ\tloop\n");
    EXPECT_EQ(result.status, 0) << result.out;
    // Warnings alone leave the status at 0, so the empty output is what rules them out.
    EXPECT_EQ(result.out, "");
}

// The texts are std::string because the binary sample holds zero bytes: its explicit length of 7
// keeps the three bytes from the first zero on, which a const char* would lose.
TEST_F(LintCommandTest, DamagedFilesAreReportedNotCrashedOn) {
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"empty", "", ": error: the file is empty"},
        {"binary", std::string("PK\x03\x04\0\0\x01", 7), ": error: the file holds binary data"},
        {"byte-order mark", "\xEF\xBB\xBFSE停止\n", ":1:1: error: the file starts with a byte-order mark"},
        {"windows line ends", "SE停止\r\nSE停止\r\n", ":1: error: Windows line ends (CR LF)"},
        {"not utf-8", "SE停止\nテキスト\t\t\xE3\x81\ta\ta\n",
         ":2:7: error: the text is not valid UTF-8 here"},
    };
    for (const auto& c : cases) {
        const auto result = Lint(c.text);
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_NE(result.out.find((temp.Path() / "chapter.txt").string() + c.expected), std::string::npos)
            << c.name << ":\n"
            << result.out << result.err;
    }
}

TEST_F(LintCommandTest, WarningsFailOnlyWithWerror) {
    const std::string unreachable = "ジャンプ\tend\nSE停止\nラベル\tend\n";
    // One unreachable line is a warning: status 0, or 1 under --werror. An error gives 1 without
    // the option, and an unknown option gives 2, apart from findings.
    EXPECT_EQ(Lint(unreachable).status, 0);
    EXPECT_EQ(Lint(unreachable, {"--werror"}).status, 1);
    EXPECT_EQ(Lint("ジャンプ\tnowhere\n").status, 1);
    EXPECT_EQ(Lint("SE停止\n", {"--bogus"}).status, 2);
}

TEST_F(LintCommandTest, TheDemoContentLintsClean) {
    std::vector<std::string> args = {"lint", "--werror"};
    for (const auto& entry :
         fs::directory_iterator(fs::path(QB_SOURCE_DIR) / "content" / "archives" / "data")) {
        if (entry.path().filename().string().starts_with("scenario_")) {
            args.push_back(entry.path().string());
        }
    }
    // Two entries stand in the list before the loop, so a size above two proves that a scenario
    // file was found.
    ASSERT_GT(args.size(), 2u);
    const auto result = Testing::RunQbTool(args, temp.Path());
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

}  // namespace
}  // namespace Quenbrook
