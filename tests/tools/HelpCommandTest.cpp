// Tests of qbtool's help and of its quiet log: every subcommand explains its options, and the engine's log
// reaches standard error only with -v.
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

// Kept by hand: a new subcommand is covered by the help test only once its name is added here.
const char* const COMMANDS[] = {"archive", "image",      "lint",  "play", "routes",
                                "save",    "screenshot", "synth", "wrap"};

TEST(HelpCommandTest, EverySubcommandPrintsItsOptionsBothWays) {
    Testing::TempDir temp;
    for (const char* command : COMMANDS) {
        const std::string expected = std::string("usage: qbtool ") + command;
        // Both spellings, "archive --help" and "help archive", must give the usage text on
        // standard output, exit with 0 and leave standard error empty.
        for (const auto& args :
             {std::vector<std::string>{command, "--help"}, std::vector<std::string>{"help", command}}) {
            const auto result = Testing::RunQbTool(args, temp.Path());
            EXPECT_EQ(result.status, 0) << command;
            EXPECT_TRUE(result.out.starts_with(expected)) << command << ":\n" << result.out;
            EXPECT_EQ(result.err, "") << command;
        }
    }
    const auto unknown = Testing::RunQbTool({"help", "nothing"}, temp.Path());
    // An unknown command exits with 2.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command 'nothing'"), std::string::npos);
}

TEST(HelpCommandTest, TheEngineLogIsHeardOnlyWithVerbose) {
    Testing::TempDir temp;
    // Tab-separated script: a branch with one choice that leads to label A, and then that label.
    // "--choices 1" below answers the branch, so the run ends by itself.
    const std::string script = "分岐\tb01_01\tA/あ/a/a\nラベル\tA\n";
    Platform::WriteAllBytesAtomic(temp.Path() / "script.txt",
                                  std::vector<uint8_t>(script.begin(), script.end()));
    const std::vector<std::string> play = {"play", "--script", (temp.Path() / "script.txt").string(),
                                           "--choices", "1"};
    const auto quiet = Testing::RunQbTool(play, temp.Path());
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    std::vector<std::string> verbose = play;
    // The switch belongs to qbtool itself and goes before the subcommand.
    verbose.insert(verbose.begin(), "-v");
    const auto loud = Testing::RunQbTool(verbose, temp.Path());
    EXPECT_EQ(loud.status, 0) << loud.err;
    EXPECT_NE(loud.err.find("BranchMenu実行"), std::string::npos) << loud.err;
    // The log must not leak into standard output, which stays the same with and without the
    // switch.
    EXPECT_EQ(loud.out, quiet.out);
}

}  // namespace
}  // namespace Quenbrook
