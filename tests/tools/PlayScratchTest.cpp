// Tests of the scratch folder of "qbtool play": none with --data; without it, one that is gone however the
// run ends, as long as the process can still run code (a return, an error, a signal that can be caught).
#include <csignal>
#include <string>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "platform/core/Files.h"
#include "tools/PlayToolTest.h"
#include "tools/QbToolProcess.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

class PlayScratchTest : public Testing::PlayToolTest {
  protected:
    void SetUp() override {
        PlayToolTest::SetUp();
        fs::create_directories(tmp);
        // A crash signal sent to the tool must not leave a core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    }
    // The tool on `script`, with the scratch folders going to `tmp`.
    std::unique_ptr<Testing::QbToolProcess> Start(const fs::path& script, std::vector<std::string> extra = {},
                                                  int standardOutput = -1, const fs::path& fifo = {}) {
        std::vector<std::string> args = {"play", "--script", script.string(), "--tables",
                                         (temp.Path() / "tables").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Testing::QbToolProcess::Options options;
        options.environment["TMPDIR"] = tmp.string();
        options.standardOutput = standardOutput;
        options.unblockFifo = fifo;
        auto tool = std::make_unique<Testing::QbToolProcess>(args, temp.Path(), options);
        EXPECT_TRUE(tool->Started());
        return tool;
    }
    // What the runs left in the temporary folder.
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tmp)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    std::string Errors() const { return Platform::ReadAllText(temp.Path() / "stderr"); }

    fs::path tmp = temp.Path() / "tmp";
};

TEST_F(PlayScratchTest, AReturnOrAnErrorRemovesTheFolder) {
    struct Case {
        const char* name;
        std::string script;
        int status;
    };
    const Case cases[] = {
        {"the end of the script", "テキスト\t\tあ\ta\ta\nウェイト\t0.5\n", 0},
        {"a script error", "ラベル\tA\nジャンプ\tnowhere\n", 1},
        {"a menu without a choice", "分岐\tb1\tA/あ/a/a\n", 3},
    };
    Write("tables/branch", "b1\t1\t5\n");
    for (const Case& c : cases) {
        Write("script.txt", c.script);
        const Testing::ProcessEnd end = Start(temp.Path() / "script.txt")->Wait();
        EXPECT_TRUE(end.exited) << c.name;
        EXPECT_EQ(end.status, c.status) << c.name << ": " << Errors();
        EXPECT_EQ(Left(), std::vector<std::string>{}) << c.name;
    }
    const Testing::ProcessEnd missing = Start(temp.Path() / "no-such-script.txt")->Wait();
    EXPECT_EQ(missing.status, 1) << Errors();
    EXPECT_NE(Errors().find("no-such-script.txt"), std::string::npos) << Errors();
    EXPECT_EQ(Left(), std::vector<std::string>{}) << "an error before the first line";
}

TEST_F(PlayScratchTest, ASignalThatEndsTheRunRemovesTheFolderFirst) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV}) {
        const std::string name = strsignal(signal);
        Testing::ScriptFifo script(temp.Path() / "script.fifo");
        auto tool = Start(script.Path(), {}, -1, script.Path());
        ASSERT_TRUE(script.WaitUntilRead(*tool)) << name << ": " << Errors();
        // The tool has started up and reads its script: its folder holds the archive links and the saves.
        const std::vector<std::string> during = Left();
        ASSERT_EQ(during.size(), 1u) << name;
        EXPECT_EQ(during[0].rfind("qbtool-play-", 0), 0u) << during[0];
        EXPECT_TRUE(fs::exists(tmp / during[0] / "AssetBundles")) << name;
        tool->Signal(signal);
        const Testing::ProcessEnd end = tool->Wait();
        EXPECT_EQ(Left(), std::vector<std::string>{}) << name;
        if (signal == SIGSEGV && end.exited) {
            EXPECT_NE(end.status, 0) << "a sanitizer's own crash report ends the process";
        } else {
            EXPECT_FALSE(end.exited) << name << ": ended by the signal, as before";
            EXPECT_EQ(end.signal, signal) << name;
        }
        script.Close();
        fs::remove(script.Path());
    }
}

TEST_F(PlayScratchTest, AReaderThatGoesAwayEndsTheRunWithoutTheFolder) {
    Write("script.txt", "テキスト\t\tあ\ta\ta\n");
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    ::close(pipe[0]);  // nobody reads: the first event breaks the pipe
    auto tool = Start(temp.Path() / "script.txt", {}, pipe[1]);
    ::close(pipe[1]);
    const Testing::ProcessEnd end = tool->Wait();
    EXPECT_EQ(end.signal, SIGPIPE) << Errors();
    EXPECT_EQ(Left(), std::vector<std::string>{});
}

TEST_F(PlayScratchTest, WithADataFolderNoneIsMade) {
    Testing::ScriptFifo script(temp.Path() / "script.fifo");
    auto tool = Start(script.Path(), {"--data", (temp.Path() / "data").string()}, -1, script.Path());
    ASSERT_TRUE(script.WaitUntilRead(*tool)) << Errors();
    EXPECT_EQ(Left(), std::vector<std::string>{}) << "nothing while it runs";
    EXPECT_TRUE(fs::exists(temp.Path() / "data" / "AssetBundles"));
    script.Write("テキスト\t\tあ\ta\ta\n");
    script.Close();
    const Testing::ProcessEnd end = tool->Wait();
    EXPECT_EQ(end.status, 0) << Errors();
    EXPECT_EQ(Left(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(temp.Path() / "data" / "gamedata" / "gamedata_000")) << "the saves are kept";
}

}  // namespace
}  // namespace Quenbrook
