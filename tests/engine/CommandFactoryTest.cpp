// The keyword table and the factory's rules: comments, unknown keywords, one object per class, registration.
#include <set>

#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "engine/NovelException.h"
#include "engine/command/CommandClasses.h"
#include "engine/command/CommandFactory.h"
#include "engine/command/CommandTag.h"
#include "engine/command/CustomCommand.h"
#include "engine/command/Null.h"
#include "support/LogCapture.h"

namespace Quenbrook::Testing {
namespace {

using NE::CommandFactory;
using NE::NovelManager;
using ::testing::ElementsAre;

// Checks the built-in keyword table entry by entry, then how the factory turns script lines into
// command objects. Lines reach the factory either through Run, whose effect shows in the
// transcript and the undo history, or through a direct Create, which binds a line and a completion
// callback to an object that the test can execute itself. Register and Unregister change the
// keywords that Has and later scripts see.
class CommandFactoryTest : public InterpreterFixture {};

TEST(CommandTableTest, KeywordsAndClassNamesAreUnique) {
    std::set<std::string_view> keywords;
    std::set<std::string_view> classes;
    for (const NE::CommandTableEntry& entry : NE::BuiltInCommands()) {
        // The second member of the insert result is false for a value already in the set, so a
        // duplicate fails at its own entry and is named.
        EXPECT_TRUE(keywords.insert(entry.keyword).second) << entry.keyword;
        EXPECT_TRUE(classes.insert(entry.className).second) << entry.className;
        // With start position 0, rfind can match at index 0 only, which makes this a prefix test:
        // 0 for a match, npos otherwise.
        EXPECT_EQ(entry.className.rfind("Quenbrook.NovelEngine.Command.", 0), 0u) << entry.className;
    }
    // Adding a keyword to the table or taking one out means changing this count too.
    EXPECT_EQ(keywords.size(), 40u);
}

TEST(CommandTableTest, TheSoundWeatherInterfaceAndFlowKeywordsHaveTheirClasses) {
    for (const NE::CommandTableEntry& entry : NE::BuiltInCommands()) {
        const bool later = entry.keyword == NE::CommandTag::NAMEPLATE ||
                           entry.keyword == NE::CommandTag::TEXT || entry.keyword == NE::CommandTag::TEXT2 ||
                           entry.keyword.find("表示") != std::string::npos ||
                           entry.keyword.find("キャラクター") != std::string::npos ||
                           entry.keyword.find("トランジション") != std::string::npos ||
                           entry.keyword.find("シート") != std::string::npos;
        const bool own =
            entry.keyword == NE::CommandTag::RAINSTART || entry.keyword == NE::CommandTag::RAINSTOP ||
            entry.keyword == NE::CommandTag::FIRESTART || entry.keyword == NE::CommandTag::FIRESTOP ||
            entry.keyword == NE::CommandTag::SNOWSTART || entry.keyword == NE::CommandTag::SNOWSTOP ||
            entry.keyword == NE::CommandTag::UISHOW || entry.keyword == NE::CommandTag::UIHIDE;
        // The own list wins over the patterns: 表示 is also found in UI表示, for instance, and a
        // pattern match alone would pass it over. A keyword that is just in later may lack a class
        // without failing.
        if (own || !later) {
            EXPECT_NE(NE::CommandClasses::Find(entry.className), nullptr) << entry.keyword;
        }
    }
}

TEST_F(CommandFactoryTest, CommentsAndUnknownKeywordsRunAsNullHoldingTheirLine) {
    LogCapture capture;
    Run({"#memo|x", "謎|1", "NULL"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 #memo", "exec 1 謎", "exec 2 NULL", "complete"));
    EXPECT_TRUE(capture.Contains("[CommandFactory] : not found command. value=謎"));
    EXPECT_FALSE(capture.Contains("value=#memo"));
    // Undoing them replays the line as it was written.
    const auto history = Ctx().history.ToArray();
    EXPECT_EQ(history[2], (std::vector<std::string>{"0", "#memo", "x"}));
    EXPECT_EQ(history[1], (std::vector<std::string>{"1", "謎", "1"}));
    // The three lines ran on one Null object, and each took over its parameters in turn. After the
    // last line it therefore holds NULL and no longer 謎, which is why the undo history needs its
    // own copy of each line.
    EXPECT_NE(dynamic_cast<NE::Command::Null*>(NovelManager::CurrentCommand()), nullptr);
    EXPECT_EQ(NovelManager::CurrentCommand()->parameters()[0], "NULL");
}

TEST_F(CommandFactoryTest, TwoLinesOfOneKeywordShareOneObject) {
    Run({"ラベル|A", "ラベル|B", "テキスト|s|a|a|a"});
    const NE::ScriptLine& second = (*script)[1];
    NE::AbstractCommand& object =
        CommandFactory::Create(Ctx(), "ラベル", second, [](void*, const Platform::EventArgs&) {});
    // Equal addresses mean that the object refers to the script's own line, so the script has to
    // outlive the command's use of it.
    EXPECT_EQ(&object.parameters(), &second);
    // Null is in the store although this script has no such line, and the two labels add one
    // object between them.
    EXPECT_EQ(NovelManager::CommandObjectStore().size(), 3u);  // Null, Label, Text
    EXPECT_EQ(object.commandLine, Ctx().currentLine);
}

TEST_F(CommandFactoryTest, RegisterAddsAKeywordOfAKnownClassOnly) {
    CommandFactory::Register("休憩", "Quenbrook.NovelEngine.Command.Wait");
    EXPECT_TRUE(CommandFactory::Has("休憩"));
    try {
        // The class exists, so the refusal can come only from the keyword being taken. The message
        // is compared as exact text.
        CommandFactory::Register("休憩", "Quenbrook.NovelEngine.Command.Null");
        FAIL();
    } catch (const NE::GeneralException& error) {
        EXPECT_STREQ(error.what(),
                     "alredy registed command. command=休憩,className=Quenbrook.NovelEngine.Command.Null");
    }
    try {
        CommandFactory::Register("謎", "No.Such");
        FAIL();
    } catch (const NE::GeneralException& error) {
        EXPECT_STREQ(error.what(), "not found class type. command=謎,className=No.Such");
    }
    // A refused registration leaves no entry behind.
    EXPECT_FALSE(CommandFactory::Has("謎"));
    Run({"休憩|1", "NULL"});
    EXPECT_THAT(Take(), ElementsAre("exec 0 休憩"));  // a wait
}

TEST_F(CommandFactoryTest, UnregisteringABuiltInKeywordMakesItsLinesNull) {
    CommandFactory::Unregister("SE停止");
    // Removing a keyword that is not in the table is accepted without an error.
    CommandFactory::Unregister("not there");
    EXPECT_FALSE(CommandFactory::Has("SE停止"));
    Run({"SE停止"});
    EXPECT_THAT(audio.calls, ::testing::IsEmpty());
    // Initializing the custom commands does not bring a removed built-in keyword back.
    NE::CustomCommand::Initialize();
    EXPECT_FALSE(CommandFactory::Has("SE停止"));
}

TEST_F(CommandFactoryTest, SkipModeRaisesNoCompletion) {
    Start({"NULL", "SE停止", "ラベル|A"});
    int completions = 0;
    NE::AbstractCommand& command = CommandFactory::Create(
        Ctx(), "NULL", (*script)[0], [&](void*, const Platform::EventArgs&) { ++completions; });
    command.Execute(NE::PlayMode::SKIP);
    // A caller in skip mode must go on by itself, as no callback tells it that the command is
    // done.
    EXPECT_EQ(completions, 0);
    command.Execute(NE::PlayMode::FORWARD);
    EXPECT_EQ(completions, 1);
    // The factor 5 is what shortens timed commands in forward play: a wait of 2 lasts 2 / 5 = 0.4.
    EXPECT_FLOAT_EQ(command.playSpeed, 5);
}

}  // namespace
}  // namespace Quenbrook::Testing
