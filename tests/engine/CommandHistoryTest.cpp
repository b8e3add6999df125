// The undo history's array form and its dump.
#include <gmock/gmock.h>

#include "engine/CommandHistory.h"
#include "engine/NovelException.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using Quenbrook::NovelEngine::CommandHistory;
using Line = std::vector<std::string>;

// Checks that the history works as a stack: Push joins a line number and a command line into one
// array, Peek reads the newest entry and leaves it in place, and Pop takes it off.
TEST(CommandHistoryTest, EntriesPutTheLineNumberFirstAndComeBackNewestFirst) {
    CommandHistory history;
    history.Push(3, {"SE停止"});
    history.Push(12, {"ジャンプ2", "11"});
    EXPECT_EQ(history.Peek(), (Line{"12", "ジャンプ2", "11"}));
    EXPECT_THAT(history.ToArray(),
                ::testing::ElementsAre(Line{"12", "ジャンプ2", "11"}, Line{"3", "SE停止"}));
    EXPECT_EQ(history.Pop(), (Line{"12", "ジャンプ2", "11"}));
    EXPECT_EQ(history.Count(), 1u);

    LogCapture capture;
    history.Dump();
    EXPECT_TRUE(capture.Contains("dump command history stack\n  3 SE停止"));
    history.Pop();
    // The pop before this one emptied the history, and an empty history throws instead of
    // returning an empty line.
    EXPECT_THROW(history.Pop(), Quenbrook::NovelEngine::GeneralException);
}

}  // namespace
}  // namespace Quenbrook::Testing
