// Tests of "qbtool wrap": the line-breaking result for a box width and font, and its errors.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

class WrapCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Testing::QbToolPath())) << "build qbtool first";
    }
    Testing::ToolResult Wrap(std::vector<std::string> args) {
        args.insert(args.begin(), "wrap");
        return Testing::RunQbTool(args, temp.Path());
    }
    Testing::TempDir temp;
};

TEST_F(WrapCommandTest, PrintsOneLaidOutLinePerOutputLine) {
    struct Case {
        const char* width;
        const char* text;
        const char* expected;
    } cases[] = {
        {"50", "あいうえおかきくけこさ", "あいうえお\nかきくけこ\nさ\n"},
        {"50", "あいうえお」か", "あいうえ\nお」か\n"},
        {"50", "あいうえ「おか", "あいう\nえ「おか\n"},
        {"50", "あいうえ……か", "あいうえ\n……か\n"},
        {"50", "あいうえ…\\n…か", "あいうえ\n……か\n"},  // "\n" in the argument is a line feed
        {"100", "あい\\nう", "あい\nう\n"},
        // A character outside the basic plane moves down whole with the closing mark after it.
        {"100", "あいうえおかきく😀」さ", "あいうえおかきく\n😀」さ\n"},
        // A closing mark that cannot be moved is passed over; the one on the last line still moves.
        {"100", "あ\\n」いうえおかきくけこさしすせそたちつてと」な",
         "あ\n」いうえおかきくけこ\nさしすせそたちつて\nと」な\n"},
    };
    for (const Case& c : cases) {
        const auto result = Wrap({"--width", c.width, "--font", "fixed:10", c.text});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << c.text;
    }
}

TEST_F(WrapCommandTest, TheRealFontKeepsLatinWordsTogether) {
    const auto result =
        Wrap({"--width", "120", "--font", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc:20",
              "one two three four"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find('\n'), result.out.size() - 1) << "expected more than one line: " << result.out;
    for (const char* word : {"one", "two", "three", "four"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << result.out;
    }
}

TEST_F(WrapCommandTest, BadArgumentsAreRefused) {
    EXPECT_EQ(Wrap({"--font", "fixed:10", "あ"}).status, 2);  // no width
    EXPECT_EQ(Wrap({"--width", "0", "あ"}).status, 2);        // not positive
    EXPECT_EQ(Wrap({"--width", "ten", "あ"}).status, 2);
    EXPECT_EQ(Wrap({"--width", "50", "--font", "fixed", "あ"}).status, 2);  // no size
    EXPECT_EQ(Wrap({"--width", "50", "--font", "fixed:10"}).status, 2);     // no text
    EXPECT_EQ(Wrap({"--width", "50", "--font", "fixed:10", "a", "b"}).status, 2);
    const auto missing = Wrap({"--width", "50", "--font", (temp.Path() / "none.ttf").string() + ":10", "あ"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.ttf"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace Quenbrook
