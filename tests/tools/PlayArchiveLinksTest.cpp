// Tests of the archive links "qbtool play" makes in a --data folder: runs at once on a new folder, and what
// happens to whatever already stands under an archive's name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolProcess.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

// Runs "qbtool play" with a --data folder and looks at what then stands at AssetBundles/data
// inside it, where the tool links to the built data archive. One test starts two processes
// together on a folder that does not exist yet; the other puts a link, file or folder in that
// place first and checks whether it is kept, replaced or refused. Start() leaves a process running
// for the caller to wait on, while Play() returns the finished result. Both tests need the built
// content and tool and are skipped without them.
const fs::path CONTENT = fs::path(QB_BUILD_DIR) / "content";
// Must stay below CONTENT: these constants are initialised in the order they are written.
const fs::path DATA_ARCHIVE = CONTENT / "packaged" / "Android" / "data";

class PlayArchiveLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once and keeps the test body from running.
        if (!fs::exists(DATA_ARCHIVE) || !fs::exists(Testing::QbToolPath())) {
            GTEST_SKIP() << "build the content and qbtool targets first";
        }
        // No pause, so no save: the runs share nothing but the archive folder.
        Write(temp.Path() / "script.txt", "SE停止\n");
    }
    static void Write(const fs::path& path, const std::string& text) {
        Platform::WriteAllBytesAtomic(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Returns without waiting, so a second run can start meanwhile. Each run needs its own scratch
    // folder, as its "stderr" file is read from there afterwards.
    std::unique_ptr<Testing::QbToolProcess> Start(const fs::path& data, const fs::path& scratch) {
        return std::make_unique<Testing::QbToolProcess>(
            std::vector<std::string>{"play", "--script", (temp.Path() / "script.txt").string(), "--data",
                                     data.string()},
            scratch, Testing::QbToolProcess::Options{});
    }
    Testing::ToolResult Play(const fs::path& data) {
        return Testing::RunQbTool(
            {"play", "--script", (temp.Path() / "script.txt").string(), "--data", data.string()},
            temp.Path());
    }
    static fs::path ArchiveIn(const fs::path& data) { return data / "AssetBundles" / "data"; }

    Testing::TempDir temp;
};

TEST_F(PlayArchiveLinksTest, TwoRunsAtOnceOnANewFolderBothSucceed) {
    // Whether the two runs collide depends on timing, so the attempt is repeated with ten new
    // folders.
    for (int pair = 0; pair < 10; ++pair) {
        // Only the scratch folders are created below; making the data folder is left to the two
        // runs, as that is part of what they compete for.
        const fs::path data = temp.Path() / ("data" + std::to_string(pair));
        const fs::path first = temp.Path() / ("first" + std::to_string(pair));
        const fs::path second = temp.Path() / ("second" + std::to_string(pair));
        fs::create_directories(first);
        fs::create_directories(second);
        auto one = Start(data, first);
        // Both processes are started before the first Wait(); waiting in between would run them
        // one after the other.
        auto two = Start(data, second);
        const Testing::ProcessEnd a = one->Wait();
        const Testing::ProcessEnd b = two->Wait();
        EXPECT_EQ(a.status, 0) << "pair " << pair << ": " << Platform::ReadAllText(first / "stderr");
        EXPECT_EQ(b.status, 0) << "pair " << pair << ": " << Platform::ReadAllText(second / "stderr");
        // fs::equivalent follows links, so this holds whichever run made the link.
        EXPECT_TRUE(fs::equivalent(ArchiveIn(data), DATA_ARCHIVE)) << "pair " << pair;
    }
}

TEST_F(PlayArchiveLinksTest, WhatStandsUnderAnArchivesNameIsKeptReplacedOrRefused) {
    const std::vector<uint8_t> archive = Platform::ReadAllBytes(DATA_ARCHIVE);
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture: the archive's bytes come
        // in as a parameter, and the paths they use are file-level constants.
        void (*make)(const fs::path& at, const std::vector<uint8_t>& archive);
        bool runs;
        bool staysAFile;  // a plain file after the run (not a link)
    };
    const Case cases[] = {
        {"the right link", [](const fs::path& at, const auto&) { fs::create_symlink(DATA_ARCHIVE, at); },
         true, false},
        {"a link to another archive",
         [](const fs::path& at, const auto&) {
             // This link leads to a different archive, so it has to be replaced for the checks
             // after the run to hold.
             fs::create_symlink(CONTENT / "packaged" / "Android" / "ui" / "title", at);
         },
         true, false},
        {"a link to nothing",
         [](const fs::path& at, const auto&) { fs::create_symlink(at.parent_path() / "gone", at); }, true,
         false},
        {"a copy of the archive",
         [](const fs::path& at, const std::vector<uint8_t>& bytes) {
             // The same bytes in a separate file: the run accepts the copy and does not turn it
             // into a link.
             Platform::WriteAllBytesAtomic(at, bytes);
         },
         true, true},
        {"a file of other bytes",
         [](const fs::path& at, const auto&) {
             const std::string text = "precious";
             Platform::WriteAllBytesAtomic(at, std::vector<uint8_t>(text.begin(), text.end()));
         },
         false, true},
        {"a folder", [](const fs::path& at, const auto&) { fs::create_directories(at / "inside"); }, false,
         false},
    };
    int index = 0;
    for (const Case& c : cases) {
        const fs::path data = temp.Path() / ("data" + std::to_string(index++));
        // Only the parent is made, since the case itself has to create the last name.
        fs::create_directories(ArchiveIn(data).parent_path());
        c.make(ArchiveIn(data), archive);
        // Taken before the run to show that a refused file keeps its bytes. A folder or a link to
        // nothing is no regular file and gives an empty list.
        const std::vector<uint8_t> before = fs::is_regular_file(ArchiveIn(data))
                                                ? Platform::ReadAllBytes(ArchiveIn(data))
                                                : std::vector<uint8_t>{};
        const auto result = Play(data);
        if (c.runs) {
            EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
            // A link passes the first test. The copy is a different file, so it passes by its
            // bytes.
            EXPECT_TRUE(fs::equivalent(ArchiveIn(data), DATA_ARCHIVE) ||
                        Platform::ReadAllBytes(ArchiveIn(data)) == archive)
                << c.name;
            // is_symlink looks at the name itself, not at its target, which tells a link from an
            // accepted copy.
            EXPECT_EQ(fs::is_symlink(ArchiveIn(data)), !c.staysAFile) << c.name;
        } else {
            EXPECT_EQ(result.status, 1) << c.name;
            EXPECT_NE(result.err.find(ArchiveIn(data).string() + " is in the way"), std::string::npos)
                << c.name << ": " << result.err;
            EXPECT_FALSE(fs::is_symlink(ArchiveIn(data))) << c.name << ": left alone";
            if (c.staysAFile) {
                EXPECT_EQ(Platform::ReadAllBytes(ArchiveIn(data)), before) << c.name << ": left alone";
            }
        }
        // Checked after refused runs too: no name containing ".link-" may remain beside the
        // archive.
        std::vector<std::string> strays;
        for (const auto& entry : fs::directory_iterator(ArchiveIn(data).parent_path())) {
            if (entry.path().filename().string().find(".link-") != std::string::npos) {
                strays.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(strays, std::vector<std::string>{}) << c.name << ": no temporary link is left";
    }
}

}  // namespace
}  // namespace Quenbrook
