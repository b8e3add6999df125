// Tests of "qbtool archive": pack, list, extract and index, with the archive settings and overrides.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "data/Cryptography.h"
#include "platform/archive/Archive.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;
using Testing::RunQbTool;

// Each test gets its own temporary directory with three source files: one at the top, one in a
// subfolder and one with a non-ASCII name. The tests drive the real qbtool executable and check
// its status and output.
class ArchiveCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Testing::QbToolPath())) << "build the qbtool target first";
        source = temp.Path() / "src";
        Write("localize_text.txt", "0000-0001\tはい\n");
        // The explicit length keeps the two NUL bytes, where a plain literal would end: 8
        // signature bytes + 2 NULs + 6 letters = 16.
        Write("sub/b01.png", std::string("\x89PNG\r\n\x1a\n\0\0binary", 16));
        Write("名前.txt", "utf-8 name");
        // The "out" folder does not exist yet, so packing has to create it.
        archive = (temp.Path() / "out" / "data").string();
    }

    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories((source / name).parent_path());
        Platform::WriteAllTextAtomic(source / name, bytes);
    }

    Testing::ToolResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "archive");
        return RunQbTool(args, temp.Path());
    }

    // The newline must be both the last character and the only one, so neither an empty text nor a
    // second line passes.
    static bool IsOneLine(const std::string& text) {
        return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
    }

    Testing::TempDir temp;
    fs::path source;
    std::string archive;
};

TEST_F(ArchiveCommandTest, PackListAndExtractRoundTrip) {
    ASSERT_EQ(Run({"pack", source.string(), archive}).status, 0);
    const Testing::ToolResult list = Run({"list", archive});
    EXPECT_EQ(list.status, 0);
    // Names keep their subfolder and extension, and come in byte order: "l" before "s" before the
    // UTF-8 bytes of the last name.
    EXPECT_EQ(list.out, "localize_text.txt\nsub/b01.png\n名前.txt\n");
    // An asset is found by its full path or by its bare name without folder and extension.
    for (const std::string name : {"sub/b01.png", "b01"}) {
        const Testing::ToolResult extract = Run({"extract", archive, name});
        EXPECT_EQ(extract.status, 0);
        EXPECT_EQ(extract.out, std::string("\x89PNG\r\n\x1a\n\0\0binary", 16)) << name;
    }
    EXPECT_EQ(Run({"extract", archive, "localize_text"}).out, "0000-0001\tはい\n");
}

TEST_F(ArchiveCommandTest, PackedArchivesOpenWithTheGamesArchiveSettings) {
    ASSERT_EQ(Run({"pack", source.string(), archive}).status, 0);
    const BuildSettings& settings = BuildSettings::Get();
    // Takes the archive apart without the tool: first decryption with the build's password and
    // salt, then opening the plain bytes. This fails if the tool's defaults drift from the
    // settings.
    auto plain = Security::Cryptography::Decrypt(Platform::ReadAllBytes(archive), settings.archivePassword,
                                                 settings.archiveSalt);
    ASSERT_TRUE(plain.has_value());
    auto opened = Platform::Archive::Open(std::move(*plain), "data");
    EXPECT_EQ(opened->LoadAsset<Platform::TextAsset>("名前")->text, "utf-8 name");
}

TEST_F(ArchiveCommandTest, PasswordAndSaltOverridesMustMatchToRead) {
    // Options are placed both before and after the positional arguments to check that either
    // position is accepted.
    ASSERT_EQ(Run({"pack", "--password", "p1", source.string(), archive, "--salt", "s1"}).status, 0);
    EXPECT_EQ(Run({"list", archive, "--password", "p1", "--salt", "s1"}).status, 0);
    // Without overrides the tool falls back on its default settings, which must not open this
    // archive. The error has to name the archive's path as well as the cause.
    const Testing::ToolResult wrong = Run({"list", archive});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(IsOneLine(wrong.err)) << wrong.err;
    EXPECT_NE(wrong.err.find("does not decrypt"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find(archive), std::string::npos) << wrong.err;
}

TEST_F(ArchiveCommandTest, FailuresExitWithOneAndOneErrorLine) {
    ASSERT_EQ(Run({"pack", source.string(), archive}).status, 0);
    // In order: an absent archive, an unknown asset, an absent source folder, a file that is no
    // archive, an unknown action, an action without its argument, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"list", (temp.Path() / "missing").string()},
        {"extract", archive, "no_such_asset"},
        {"pack", (temp.Path() / "no_dir").string(), archive},
        {"list", source.string() + "/localize_text.txt"},
        {"frobnicate"},
        {"list"},
        {"list", archive, "--password"},
    };
    for (const auto& args : cases) {
        const Testing::ToolResult result = Run(args);
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_TRUE(IsOneLine(result.err)) << result.err;
        // Standard output stays empty on failure, so a caller that pipes it never takes an error
        // text for data.
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(ArchiveCommandTest, IndexListsEveryArchiveWithHashAndSizeInNameOrder) {
    const fs::path server = temp.Path() / "server";
    // Packed in reverse name order, so the sorted result below can't come from the order of
    // creation.
    ASSERT_EQ(Run({"pack", source.string(), (server / "sound/bgm_003").string()}).status, 0);
    ASSERT_EQ(Run({"pack", (source / "sub").string(), (server / "background/b03").string()}).status, 0);
    const fs::path list = server / "asset_list.json";
    ASSERT_EQ(Run({"index", server.string(), list.string()}).status, 0);
    // By the second run the list file lies inside the indexed folder; counting it would make three
    // entries instead of two.
    ASSERT_EQ(Run({"index", server.string(), list.string()}).status, 0);  // the list does not list itself
    const auto document = nlohmann::json::parse(Platform::ReadAllText(list));
    ASSERT_EQ(document["fileList"].size(), 2u);
    EXPECT_EQ(document["fileList"][0]["name"], "background/b03");
    EXPECT_EQ(document["fileList"][1]["name"], "sound/bgm_003");
    EXPECT_EQ(document["fileList"][1]["size"], fs::file_size(server / "sound/bgm_003"));
    EXPECT_EQ(document["fileList"][0]["hash"].get<std::string>().size(), 40u);
    // The two archives hold different files, so equal hashes would mean that the content is not
    // what gets hashed.
    EXPECT_NE(document["fileList"][0]["hash"], document["fileList"][1]["hash"]);
}

TEST_F(ArchiveCommandTest, PackingTheSameFilesTwiceGivesTheSameHash) {
    ASSERT_EQ(Run({"pack", source.string(), archive}).status, 0);
    const auto first = Platform::ReadAllBytes(archive);
    ASSERT_EQ(Run({"pack", source.string(), archive}).status, 0);
    // Compares whole files, so anything that varies between runs, such as a timestamp or a random
    // value in the archive, fails here.
    EXPECT_EQ(Platform::ReadAllBytes(archive), first);
}

}  // namespace
}  // namespace Quenbrook
