// Tests of the text lines in "qbtool play": each shown line is printed once it has finished typing, as the
// message box shows it, with the speaker id.
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Runs qbtool on short scripts and compares its printed event lines, including where the text
// wraps. SetUp writes the name table, then Play writes the script, runs the tool and returns its
// status and streams. All of it shares one temporary folder, so a second Play in the same test
// replaces the script and the captured output.
class PlayTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
        fs::create_directories(temp.Path() / "tables");
        Write("tables/name", "湊\tMinato\tMinato\nさくら\tSakura\tSakura\n");
    }
    void Write(const std::string& name, const std::string& text) {
        Platform::WriteAllBytesAtomic(temp.Path() / name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Five glyphs fit on a line: the box is 50 wide and each glyph takes 10. `extra` follows the
    // defaults, so an option such as --font can stand twice on the command line.
    Testing::ToolResult Play(const std::string& script, std::vector<std::string> extra = {}) {
        Write("script.txt", script);
        std::vector<std::string> args = {"play",
                                         "--script",
                                         (temp.Path() / "script.txt").string(),
                                         "--tables",
                                         (temp.Path() / "tables").string(),
                                         "--font",
                                         "fixed:10",
                                         "--box-width",
                                         "50"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Testing::RunQbTool(args, temp.Path());
    }
    Testing::TempDir temp;
};

TEST_F(PlayTextTest, EachTextLineIsSaidAsShownBeforeThePause) {
    const auto result = Play(
        "テキスト\t\t汽笛が鳴って、列車が止まった。\ta\ta\n"
        "テキスト\t主人公\t「#name#です」\tb\tb\n"
        "SE停止\n"
        "テキスト2\t湊\tあいうえ……か\tc\tc\n");
    EXPECT_EQ(result.status, 0) << result.err;
    // Line breaks are printed as a backslash and n, and an empty speaker as "-". #name# is
    // replaced before wrapping: 「さくらで fills the five places. The pair …… stays whole, so it moves
    // down after only four glyphs. SE停止 takes index 2 but says nothing.
    EXPECT_EQ(result.out,
              "exec 0 テキスト\nautosave 0\nsay 0 - 汽笛が鳴っ\\nて、列車が\\n止まった。\npause 0\n"
              "exec 1 テキスト\nautosave 1\nsay 1 主人公 「さくらで\\nす」\npause 1\n"
              "exec 2 SE停止\nexec 3 テキスト2\nautosave 3\nsay 3 湊 あいうえ\\n……か\npause 3\n"
              "complete\n");
}

TEST_F(PlayTextTest, TheLanguageChoosesTheText) {
    // "spa" picks the third text, while the speaker id stays as the script has it.
    const auto result = Play("テキスト\t湊\tあ\tHello\tHola\n", {"--lang", "spa"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("say 0 湊 Hola\n"), std::string::npos) << result.out;
}

TEST_F(PlayTextTest, ATextLineWithTooFewTextsStopsTheRun) {
    const auto result = Play("テキスト\t湊\tあ\tHello\n");
    // A bad script line gives 1; the bad options below give 2.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("invalid parameters : テキスト\t湊\tあ\tHello"), std::string::npos)
        << result.err;
}

TEST_F(PlayTextTest, ABadFontOptionIsRefused) {
    EXPECT_EQ(Play("NULL\n", {"--font", "fixed"}).status, 2);
    EXPECT_EQ(Play("NULL\n", {"--box-width", "-3"}).status, 2);
}

}  // namespace
}  // namespace Quenbrook
