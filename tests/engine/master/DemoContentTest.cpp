// Reads every table and script of the demo game's "data" archive sources, so broken content fails the tests.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "app/localization/Localization.h"
#include "app/localization/TableText.h"
#include "engine/master/Loader.h"
#include "engine/master/Scenario.h"
#include "engine/master/Story.h"
#include "engine/master/Util.h"

namespace Quenbrook::NovelEngine::MasterEx {
namespace {

namespace fs = std::filesystem;
using Text::IndexedRows;

// The environment variable wins over the path built into the test, which lets the same binary
// check another source tree. A variable that is set but empty counts as not set.
fs::path DataDir() {
    const char* env = std::getenv("QB_SOURCE_DIR");
    return fs::path(env != nullptr && *env != '\0' ? env : QB_SOURCE_DIR) / "content" / "archives" / "data";
}

// Throws on a missing file instead of returning an empty text, so the test fails with the file's
// name and not with a puzzling parse result. A file that exists but is empty gives an empty
// string.
std::string ReadSource(const std::string& asset) {
    // Binary mode hands the parsers the bytes as they are stored, with no line-end conversion on
    // any platform.
    std::ifstream in(DataDir() / (asset + ".txt"), std::ios::binary);
    if (!in)
        throw std::runtime_error("missing content file " + asset + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lets a test report an absent script together with the story that names it, which the exception
// from ReadSource could not do.
bool HasSource(const std::string& asset) {
    return fs::exists(DataDir() / (asset + ".txt"));
}

// Goes through the game's own loader, so a table passes only if the game can read it. The checks
// below take element 0 of a row as its key, so the values start at element 1.
IndexedRows Table(const std::string& asset) {
    return Text::Loader::ParseIndexed(ReadSource(asset), 0, 0, asset);
}

// The game's own parser decides, so this accepts exactly what the game accepts. An exception from
// it means no.
bool IsInt(const std::string& s) {
    try {
        Util::ParseInt(s);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Parses with a dot as the decimal sign whatever the locale. The end pointer must reach the end of
// the text: "0.5" passes, while "0.5x" stops after three characters and fails. A leading space or
// plus sign fails too.
bool IsDecimal(const std::string& s) {
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && result.ec == std::errc() && result.ptr == s.data() + s.size();
}

// Every key the screens and dialogs look up.
const char* const INTERFACE_KEYS[] = {
    "0000-0001", "0000-0002", "0000-0003", "0000-0004", "0000-0005", "0000-0006", "0000-0007", "0000-0008",
    "0000-0009", "0000-0010", "0000-0011", "0000-0012", "0000-0013", "0000-0014", "0004-0002", "0004-0004",
    "0004-0005", "0005-0001", "0006-0001", "0006-0002", "0006-0003", "0006-0004", "0007-0001", "0007-0002",
    "0007-0003", "0007-0005", "0007-0006", "0009-0002", "0013-0001", "0018-0001", "0018-0004", "0019-0001",
    "0019-0002", "0019-0003", "0019-0004", "0019-0005", "0019-0006", "0019-0007", "0021-0001", "0021-0002",
    "0021-0003", "0021-0004", "0021-0006", "0021-0007", "0021-0011", "0021-0013", "0022-0001"};

// Every script line must open with one of these, matched exactly. A new keyword has to be added
// here before a demo script can use it.
const std::set<std::string> KEYWORDS = {"テキスト",
                                        "テキスト2",
                                        "BGM再生",
                                        "BGM停止",
                                        "SE再生",
                                        "SE停止",
                                        "背景表示",
                                        "背景非表示",
                                        "スチル表示",
                                        "スチル非表示",
                                        "分岐",
                                        "分岐ジャンプ",
                                        "分岐キャンセル",
                                        "親密度ジャンプ",
                                        "ジャンプ",
                                        "ジャンプ2",
                                        "ラベル",
                                        "キャラクター表示",
                                        "キャラクター非表示",
                                        "キャラクター更新",
                                        "雨表示",
                                        "雨非表示",
                                        "炎表示",
                                        "炎非表示",
                                        "雪表示",
                                        "雪非表示",
                                        "カットイン表示",
                                        "カットイン非表示",
                                        "シート表示",
                                        "シート非表示",
                                        "シート更新",
                                        "トランジション001",
                                        "トランジション002",
                                        "トランジション003",
                                        "UI表示",
                                        "UI非表示",
                                        "ウェイト",
                                        "名前入力",
                                        "NULL"};

// Element counts (min, max) and the positions that must be integers or decimals, per keyword.
struct Shape {
    // Both counts include the keyword. For example {3, 3, {1}, {2}} is a keyword, an integer and a
    // decimal, with nothing optional.
    size_t min, max;
    // Positions are element indexes, with the keyword at 0. One beyond the end of a line is
    // skipped, which is how optional elements work. An integer element may be left empty, but a
    // decimal that is present may not.
    std::vector<size_t> ints, decimals;
};
// A keyword without an entry gets no check of count or number. The branch menu and the two jumps
// with several targets are such cases: their length varies, and CheckLine looks at their elements
// one by one.
const std::map<std::string, Shape> SHAPES = {
    {"テキスト", {5, 5, {}, {}}},
    {"テキスト2", {5, 5, {}, {}}},
    {"BGM再生", {2, 3, {1}, {2}}},
    {"BGM停止", {2, 2, {}, {1}}},
    {"SE再生", {3, 3, {1}, {}}},
    {"SE停止", {1, 1, {}, {}}},
    {"背景表示", {3, 3, {1}, {2}}},
    {"背景非表示", {2, 2, {}, {1}}},
    {"スチル表示", {4, 4, {1}, {3}}},
    {"スチル非表示", {2, 2, {}, {1}}},
    {"ラベル", {2, 2, {}, {}}},
    {"ジャンプ", {2, 2, {}, {}}},
    {"キャラクター表示", {5, 8, {1, 3, 4}, {6, 7}}},
    {"キャラクター非表示", {2, 3, {1, 2}, {}}},
    {"雨表示", {3, 3, {}, {1, 2}}},
    {"カットイン表示", {6, 6, {1, 3, 4}, {5}}},
    {"カットイン非表示", {3, 3, {1}, {2}}},
    {"シート表示", {3, 3, {1}, {}}},
    {"シート非表示", {2, 2, {1}, {}}},
    {"シート更新", {4, 5, {1, 4}, {3}}},
    {"トランジション001", {4, 4, {1, 3}, {2}}},
    {"トランジション002", {2, 5, {2, 3, 4}, {1}}},
    {"トランジション003", {7, 7, {1, 2}, {3, 4, 5, 6}}},
    {"ウェイト", {2, 2, {}, {1}}},
    {"名前入力", {1, 1, {}, {}}},
};

// The language list is global, so it is cleared before it is filled and again afterwards. That way
// neither an earlier test's languages nor these three leak across.
class DemoContent : public testing::Test {
  protected:
    void SetUp() override {
        Localization::ClearLanguages();
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
    }
    void TearDown() override { Localization::ClearLanguages(); }
};

TEST_F(DemoContent, InterfaceTextsHaveEveryKeyInEveryLanguage) {
    std::unordered_map<std::string, std::vector<std::string>> table;
    ASSERT_NO_THROW(Localization::ParseTextData(ReadSource("localize_text"), table));
    // regex_match has to match the whole key, so "0007-0001" passes and "007-0001" does not.
    const std::regex keyForm("[0-9]{4}-[0-9]{4}");
    for (const auto& [key, row] : table) {
        EXPECT_TRUE(std::regex_match(key, keyForm)) << key;
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_FALSE(row[i].empty()) << key << " language " << i;
    }
    // The loop above sees only the keys that are present. This one finds those that a screen would
    // look up in vain.
    for (const char* key : INTERFACE_KEYS)
        EXPECT_EQ(table.count(key), 1u) << "missing interface text " << key;
}

TEST_F(DemoContent, KeyedTablesParseWithTheirColumns) {
    for (const auto& [key, row] : Table("name"))
        EXPECT_EQ(row.size(), 3u) << "name " << key;
    for (const auto& [key, row] : Table("branch")) {
        // Three elements are the key and two point values, the least for a menu with a choice.
        // CheckMenu later compares the exact number with the menu's options.
        EXPECT_GE(row.size(), 3u) << "branch " << key;
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_TRUE(IsInt(row[i])) << "branch " << key;
    }
    for (const auto& [key, row] : Table("goods")) {
        // An ASSERT guards the reads of single columns below it. It ends the whole test at the
        // first bad row, while an EXPECT goes on to the next.
        ASSERT_EQ(row.size(), 5u) << "goods " << key;
        EXPECT_TRUE(IsInt(row[1])) << "goods " << key;
    }
    for (const auto& [key, row] : Table("character_adjust")) {
        ASSERT_EQ(row.size(), 3u) << key;
        EXPECT_NE(key.find('@'), std::string::npos) << key;
        EXPECT_TRUE(IsDecimal(row[1]) && IsDecimal(row[2])) << key;
    }
    for (const auto& [key, row] : Table("character_parts")) {
        ASSERT_EQ(row.size(), 5u) << key;
        // The part names are split at slashes and the code at hyphens, and both must have the same
        // length: three names need a code of three values, such as 1-2-1.
        EXPECT_EQ(Text::Split(row[3], '/').size(), Text::Split(row[4], '-').size()) << key;
    }
}

TEST_F(DemoContent, HomeTablesCoverEveryCharacterAndTimeBand) {
    const IndexedRows names = Table("name");
    const IndexedRows home = Table("home_character");
    const IndexedRows messages = Table("message");
    for (int c = 1; c <= 5; ++c) {
        for (int band = 1; band <= 8; ++band) {
            // Five characters in eight bands make 40 keys, from 0001-0001 to 0005-0008, and both
            // tables must have each of them.
            const std::string key = PadNumber(c, 4) + "-" + PadNumber(band, 4);
            // Stops here on a missing key, because the result of Find is dereferenced below.
            ASSERT_TRUE(home.Contains(key)) << key;
            EXPECT_EQ(home.Find(key)->size(), 3u) << key;
            ASSERT_TRUE(messages.Contains(key)) << key;
            const auto& row = *messages.Find(key);
            EXPECT_EQ(row.size(), 5u) << key;
            EXPECT_TRUE(names.Contains(row[1])) << key << " names " << row[1];
        }
    }
}

TEST_F(DemoContent, GalleryListsNameStillVariants) {
    for (int c = 1; c <= 5; ++c) {
        const std::string asset = "gallery_" + PadNumber(c, 2);
        const Rows rows = Util::ParseTSV(ReadSource(asset), asset);
        ASSERT_FALSE(rows.empty()) << asset;
        for (const Row& row : rows) {
            ASSERT_EQ(row.size(), 3u) << asset;
            // The file's name pads the character to two digits but its rows pad to three: every
            // row of gallery_01 starts with 001.
            EXPECT_EQ(row[0], PadNumber(c, 3)) << asset;
        }
    }
}

// Checks one script against the tables that the calling test has read. It holds references to
// them, so it must not outlive them, and it is filled by position, so the order of the fields
// matters. Start it through Check, since the label checks need the labels gathered there.
struct ScriptChecker {
    const std::string asset;
    const Rows& script;
    // Holds the source file's line, counted from 0, for each script row. The two numberings can
    // differ, and a message needs the one an editor shows.
    const std::vector<size_t>& textLines;
    const IndexedRows& names;
    const IndexedRows& branches;
    const IndexedRows& parts;
    // Names in the form 001_01_02, made from the gallery rows.
    const std::set<std::string>& stills;
    // Maps each label to the row that defines it. Starts empty for every script, so two scripts
    // may use the same label.
    std::map<std::string, size_t> labels;

    void Check() {
        // Labels are gathered in a pass of their own, because a jump may name one that stands
        // further down.
        for (size_t i = 0; i < script.size(); ++i) {
            // A label line of the wrong length is passed over here and reported by the shape check
            // in the second pass.
            if (script[i][0] == "ラベル" && script[i].size() == 2) {
                const std::string name(Text::TrimWhiteSpace(script[i][1]));
                // emplace refuses a key that is already there, so a second definition shows up as
                // false and the first one stays.
                EXPECT_TRUE(labels.emplace(name, i).second) << asset << " duplicate label " << name;
            }
        }
        for (size_t i = 0; i < script.size(); ++i) {
            CheckLine(script[i], asset + ":" + std::to_string(textLines[i] + 1) + " (script line " +
                                     std::to_string(i) + ")");
        }
    }

    void Label(const std::string& name, const std::string& where) {
        EXPECT_EQ(labels.count(name), 1u) << where << ": no label " << name;
    }

    // An ASSERT in here or in a helper leaves only that function, so Check still goes on to the
    // lines after a bad one.
    void CheckLine(const Row& line, const std::string& where) {
        const std::string& keyword = line[0];
        ASSERT_EQ(KEYWORDS.count(keyword), 1u) << where << ": unknown keyword " << keyword;
        if (const auto shape = SHAPES.find(keyword); shape != SHAPES.end()) {
            EXPECT_GE(line.size(), shape->second.min) << where;
            EXPECT_LE(line.size(), shape->second.max) << where;
            for (size_t i : shape->second.ints) {
                if (i < line.size() && !line[i].empty()) {
                    EXPECT_TRUE(IsInt(line[i])) << where << " element " << i;
                }
            }
            for (size_t i : shape->second.decimals) {
                if (i < line.size()) {
                    EXPECT_TRUE(IsDecimal(line[i])) << where << " element " << i;
                }
            }
        }
        if (keyword == "テキスト" || keyword == "テキスト2")
            CheckText(line, where);
        if (keyword == "ジャンプ")
            Label(line[1], where);
        if (keyword == "分岐")
            CheckMenu(line, where);
        if (keyword == "分岐ジャンプ") {
            // Element 1 is not checked here. From element 2 on, each element is a number and the
            // label to jump to, split by a slash.
            for (size_t i = 2; i < line.size(); ++i) {
                const Row parts2 = Text::Split(line[i], '/');
                ASSERT_EQ(parts2.size(), 2u) << where;
                EXPECT_TRUE(IsInt(parts2[0])) << where;
                Label(parts2[1], where);
            }
        }
        if (keyword == "親密度ジャンプ") {
            // Here the targets start at element 1 already, and each is two integers and a label,
            // as in 0/10/end.
            for (size_t i = 1; i < line.size(); ++i) {
                const Row range = Text::Split(line[i], '/');
                ASSERT_EQ(range.size(), 3u) << where;
                EXPECT_TRUE(IsInt(range[0]) && IsInt(range[1])) << where;
                Label(range[2], where);
            }
        }
        if (keyword == "キャラクター表示")
            CheckCharacter(line, where);
        if (keyword == "スチル表示")
            CheckStill(line, where);
    }

    // Returns quietly when the still's number cannot be read, so that the parsing below does not
    // throw. Reporting a malformed line is left to the shape check.
    void CheckStill(const Row& line, const std::string& where) {
        if (line.size() < 3 || !IsInt(line[1]))
            return;
        // Has to build the same form as the joined gallery rows: 1 and "01_02" give 001_01_02.
        const std::string still = PadNumber(Util::ParseInt(line[1]), 3) + "_" + line[2];
        EXPECT_EQ(stills.count(still), 1u) << where << ": still " << still << " is in no gallery list";
    }

    void CheckText(const Row& line, const std::string& where) {
        const std::string& speaker = line[1];
        // A line may have no speaker, and the word for the protagonist needs no row. Any other
        // speaker must be a key of the name table.
        EXPECT_TRUE(speaker.empty() || speaker == "主人公" || names.Contains(speaker))
            << where << ": " << speaker;
        // With the five elements that the shape demands, these are three texts, and none may be
        // left blank.
        for (size_t i = 2; i < line.size(); ++i)
            EXPECT_FALSE(line[i].empty()) << where;
    }

    void CheckMenu(const Row& line, const std::string& where) {
        ASSERT_GE(line.size(), 3u) << where;
        const auto* points = branches.Find(line[1]);
        ASSERT_NE(points, nullptr) << where << ": no branch row " << line[1];
        // The row's key is taken off one side, the keyword and the branch key off the other. A
        // menu with three options has five elements and needs a row of four: 4 - 1 = 5 - 2.
        EXPECT_EQ(points->size() - 1, line.size() - 2) << where << ": one point value per option";
        for (size_t i = 2; i < line.size(); ++i) {
            // The texts share the slash with the label as separator, so a slash inside a text
            // would give a fifth piece and fail.
            const Row option = Text::Split(line[i], '/');
            ASSERT_EQ(option.size(), 4u) << where << ": label and three texts";
            Label(option[0], where);
        }
    }

    // A character without a row in the parts table, or a line without a parts code, leaves nothing
    // to compare and passes.
    void CheckCharacter(const Row& line, const std::string& where) {
        const auto* row = parts.Find(line[2]);
        if (row == nullptr || line.size() < 6 || line[5].empty())
            return;
        // The code may use either separator, and a slash anywhere in it decides for the slash.
        // Both 1-2-1 and 1/2/1 count as three parts.
        const char separator = line[5].find('/') != std::string::npos ? '/' : '-';
        EXPECT_EQ(Text::Split(line[5], separator).size(), Text::Split((*row)[3], '/').size())
            << where << ": parts code " << line[5];
    }
};

TEST_F(DemoContent, StoryMastersAndTheirScriptsAreWellFormed) {
    const IndexedRows names = Table("name");
    const IndexedRows branches = Table("branch");
    const IndexedRows parts = Table("character_parts");
    std::set<std::string> stills;
    // The stills of all galleries go into one set before any script is read, because a story may
    // show a still from another character's gallery.
    for (int c = 1; c <= 5; ++c) {
        const std::string asset = "gallery_" + PadNumber(c, 2);
        for (const Row& row : Util::ParseTSV(ReadSource(asset), asset))
            stills.insert(Text::Join(row, "_"));
    }
    int scripts = 0;
    // Runs from 0, unlike the galleries: story table 0 exists too, but has no gallery of its own.
    for (int c = 0; c <= 5; ++c) {
        const std::string storyAsset = Story::AssetName(c, 1);
        const Rows rows = Util::ParseTSV(ReadSource(storyAsset), storyAsset);
        ASSERT_FALSE(rows.empty()) << storyAsset;
        for (const Row& row : rows) {
            // The column count is settled first, since StoryInfo is built from the row.
            ASSERT_EQ(row.size(), 9u) << storyAsset;
            const StoryInfo info(row);
            // Only the absence of an exception matters. A low and a high value are tried so that
            // more than one outcome of the column is read.
            EXPECT_NO_THROW(info.Next(0)) << storyAsset;
            EXPECT_NO_THROW(info.Next(999)) << storyAsset;
            EXPECT_NO_THROW(info.Before()) << storyAsset;
            for (LanguageCode lang : {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
                EXPECT_FALSE(info.Title(lang).empty()) << storyAsset << " " << info.storyId;
            }
            const std::string scriptAsset = Scenario::AssetName(c, 1, info.storyId);
            // The table spells out the script's name although it also follows from character and
            // story id. The two must agree.
            EXPECT_EQ(info.file, scriptAsset);
            ASSERT_TRUE(HasSource(scriptAsset)) << storyAsset << " names missing script " << scriptAsset;
            std::vector<size_t> textLines;
            // This overload also fills textLines, with one entry for each row it returns.
            const Rows script = Util::ParseTSV(ReadSource(scriptAsset), scriptAsset, textLines);
            ASSERT_FALSE(script.empty()) << scriptAsset;
            ScriptChecker{scriptAsset, script, textLines, names, branches, parts, stills, {}}.Check();
            ++scripts;
        }
    }
    // Six story tables with at least one row each make at least six scripts.
    EXPECT_GE(scripts, 6);
}

}  // namespace
}  // namespace Quenbrook::NovelEngine::MasterEx
