// The demo chapters' picture lines: every chapter, along each option of its menus, passes skip play with
// the demo's character tables, and together the chapters use every character and screen-image keyword.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/command/CommandClasses.h"
#include "engine/command/Null.h"
#include "engine/commands/picture/PictureFixture.h"
#include "engine/master/Util.h"

namespace Quenbrook::Testing {
namespace {

namespace fs = std::filesystem;
using NE::NovelManager;

fs::path DataDir() {
    return fs::path(QB_SOURCE_DIR) / "content" / "archives" / "data";
}

std::string ReadSource(const std::string& asset) {
    std::ifstream in(DataDir() / (asset + ".txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const CHAPTERS[] = {"scenario_00_01_001", "scenario_01_01_001", "scenario_01_01_002",
                                "scenario_01_01_003", "scenario_01_01_004", "scenario_02_01_001",
                                "scenario_03_01_001", "scenario_04_01_001", "scenario_05_01_001"};

class DemoPictureLinesTest : public PictureFixture {
  protected:
    void SetUp() override {
        PictureFixture::SetUp();
        for (const char* table : {"branch", "character_parts", "character_adjust", "name"}) {
            tables[table] = ReadSource(table);
        }
        // Text lines and transitions show nothing in skip play; they are not what this test is about.
        for (const char* name : {"Text", "Text2", "Transition001", "Transition002", "Transition003"}) {
            NE::CommandClasses::Add(std::string("Quenbrook.NovelEngine.Command.") + name,
                                    [] { return std::make_unique<NE::Command::Null>(); });
        }
    }

    // Runs the chapter in skip play to its last line, every menu answered with option `option` (or its
    // last option when it has fewer).
    void SkipThrough(const NE::ScriptData& lines, int option) {
        std::vector<std::string> text;
        for (const NE::ScriptLine& line : lines) {
            std::string joined;
            for (size_t i = 0; i < line.size(); ++i) {
                joined += (i == 0 ? "" : "|") + line[i];
            }
            text.push_back(joined);
        }
        Start(text);
        for (const NE::ScriptLine& line : lines) {
            if (line[0] == "分岐") {
                Story().SetBranchResult(line[1], std::min(option, int(line.size()) - 2), true);
            }
        }
        NovelManager::Skip(int(lines.size()) - 1);
    }
};

TEST_F(DemoPictureLinesTest, EveryChapterPassesSkipPlayAlongEachOption) {
    for (const char* chapter : CHAPTERS) {
        const NE::ScriptData lines = NE::MasterEx::Util::ParseTSV(ReadSource(chapter), chapter);
        for (int option = 1; option <= 3; ++option) {
            EXPECT_NO_THROW(SkipThrough(lines, option)) << chapter << " option " << option;
            EXPECT_EQ(Ctx().currentLine, int(lines.size()) - 1) << chapter << " option " << option;
        }
    }
}

TEST_F(DemoPictureLinesTest, TheChaptersUseEveryKeyword) {
    std::set<std::string> used;
    for (const char* chapter : CHAPTERS) {
        for (const NE::ScriptLine& line : NE::MasterEx::Util::ParseTSV(ReadSource(chapter), chapter)) {
            used.insert(line[0]);
            if (line[0] == "キャラクター更新") {
                for (size_t i = 2; i < line.size(); ++i) {
                    used.insert("キャラクター更新 " + line[i].substr(0, 1));
                }
            }
        }
    }
    for (const char* keyword :
         {"キャラクター表示", "キャラクター非表示", "キャラクター更新 1", "キャラクター更新 2",
          "キャラクター更新 3", "背景表示", "背景非表示", "スチル表示", "スチル非表示", "カットイン表示",
          "カットイン非表示", "シート表示", "シート非表示", "シート更新"}) {
        EXPECT_TRUE(used.contains(keyword)) << keyword;
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
