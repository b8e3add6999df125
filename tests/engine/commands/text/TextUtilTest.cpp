// The player-name placeholders and the forward look-ahead over jumps.
#include <gtest/gtest.h>

#include "engine/InterpreterFixture.h"
#include "engine/text/TextUtil.h"

namespace Quenbrook::Testing {
namespace {

class TextUtilTest : public InterpreterFixture {};

TEST_F(TextUtilTest, ReplacesTheThreePlaceholdersInOrder) {
    saves.global.userName = "さくら";
    saves.global.surName = "月影";
    saves.global.nickName = "さっちゃん";
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"#name#、おはよう", "さくら、おはよう"},
        {"#surname# #name# #name#", "月影 さくら さくら"},
        {"#nickname", "さっちゃん"},
        {"#nickname#", "さっちゃん#"},
        {"#surname", "#surname"},
        {"no placeholder", "no placeholder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::TextUtil::ReplaceUserName(c.text), c.expected) << c.text;
    }
    // A name that itself looks like a placeholder is not replaced again, but a later kind still is.
    saves.global.userName = "#name#";
    EXPECT_EQ(Text::TextUtil::ReplaceUserName("#name##name#"), "#name##name#");
    saves.global.userName = "#surname#";
    EXPECT_EQ(Text::TextUtil::ReplaceUserName("a#name#b#name#"), "a月影b月影");
}

TEST_F(TextUtilTest, TheLookAheadFollowsJumpsAndStopsAtMenus) {
    Start({"ジャンプ|L", "テキスト|a|x|x|x", "ラベル|L", "SE停止", "テキスト|b|y|y|y", "分岐|b1|A/a/a/a"});
    EXPECT_EQ(Text::TextUtil::GetNextTextCommand(Ctx()), 4);
    Ctx().currentLine = 4;
    EXPECT_EQ(Text::TextUtil::GetNextTextCommand(Ctx()), 4);  // the current line counts
    Ctx().currentLine = 5;
    EXPECT_EQ(Text::TextUtil::GetNextTextCommand(Ctx()), -2);
    Start({"テキスト2|a|x|x|x", "SE停止"});
    EXPECT_EQ(Text::TextUtil::GetNextTextCommand(Ctx()), -1);  // only "テキスト" counts
}

}  // namespace
}  // namespace Quenbrook::Testing
