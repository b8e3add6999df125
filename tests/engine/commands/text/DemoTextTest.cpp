// The demo scripts show every kind of text line: narration, named speakers, the player, runs of
// "テキスト2", the three name placeholders, and Japanese lines that each line-breaking rule must repair
// in the demo message box (28 full-width characters per line).
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/master/Util.h"
#include "engine/text/Hyphenation.h"
#include "platform/core/Files.h"
#include "platform/core/Utf16.h"
#include "platform/text/FixedFont.h"
#include "platform/text/TextLayout.h"

namespace Quenbrook::Text {
namespace {

namespace fs = std::filesystem;

// An environment variable that is set but empty counts as unset, so both cases fall back to the
// path compiled in as QB_SOURCE_DIR.
fs::path DataDir() {
    const char* env = std::getenv("QB_SOURCE_DIR");
    return fs::path(env != nullptr && *env != '\0' ? env : QB_SOURCE_DIR) / "content" / "archives" / "data";
}

// The rules that the text's plain layout breaks, in a box of 28 characters at 28 pixels.
std::set<std::string> RulesNeeded(const std::string& utf8) {
    // Static because the settings hold only a pointer to the font; one instance serves the layout
    // of every call.
    static Platform::FixedFont font;
    Platform::TextSettings settings;
    settings.font = &font;
    settings.fontSize = 28;
    const std::u16string s = Platform::ToUtf16(utf8);
    // 784 pixels is 28 characters times the 28 pixel font size, so a 29th full-width character
    // starts a new line.
    const Platform::TextLayoutResult layout = Platform::TextLayout::Layout(s, settings, 784, 96);
    std::set<std::string> rules;
    for (size_t k = 1; k < layout.lines.size(); ++k) {
        const size_t start = layout.lines[k].startIndex;
        // A line may start at the very end of the text, where there is no character to test.
        if (start < s.size() && Hyphenation::hyphenation_h.find(s[start]) != std::u16string::npos) {
            rules.insert("line start");
        }
        if (Hyphenation::hyphenation_e.find(s[start - 1]) != std::u16string::npos) {
            rules.insert("line end");
        }
        // Both sides of the break must hold the same character: a split "……" counts, but "…"
        // followed by "‥" does not.
        if (start < s.size() && s[start - 1] == s[start] &&
            Hyphenation::hyphenation_separate.find(s[start]) != std::u16string::npos) {
            rules.insert("no split");
        }
    }
    return rules;
}

TEST(DemoText, TheScriptsUseEveryKindOfTextLine) {
    std::set<std::string> kinds;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("scenario_", 0) != 0) {
            continue;
        }
        const auto script = NovelEngine::MasterEx::Util::ParseTSV(Platform::ReadAllText(entry.path()), file);
        // Reset for each script, so a run cannot be pieced together from the end of one file and
        // the start of the next.
        std::string previous;
        for (const auto& line : script) {
            const std::string& keyword = line[0];
            // The size check protects the reads of columns 1 and 2 below.
            if ((keyword == "テキスト" || keyword == "テキスト2") && line.size() >= 5) {
                kinds.insert(line[1].empty() ? "narration" : line[1] == "主人公" ? "player" : "speaker");
                // A run needs two neighbouring rows: since the last statement of the loop records
                // every keyword, a row of another kind in between breaks it.
                if (keyword == "テキスト2" && previous == "テキスト2") {
                    kinds.insert("run of text2");
                }
                for (size_t i = 2; i < line.size(); ++i) {
                    // "#nickname" is searched without a closing mark, so it is found whatever
                    // follows it.
                    for (const char* placeholder : {"#name#", "#surname#", "#nickname"}) {
                        if (line[i].find(placeholder) != std::string::npos) {
                            kinds.insert(placeholder);
                        }
                    }
                }
                for (const std::string& rule : RulesNeeded(line[2])) {
                    kinds.insert(rule);
                }
            }
            previous = keyword;
        }
    }
    // The kinds are pooled over all scenario files, so one example anywhere is enough. EXPECT lets
    // a single run report every missing kind.
    for (const char* kind : {"narration", "player", "speaker", "run of text2", "#name#", "#surname#",
                             "#nickname", "line start", "line end", "no split"}) {
        EXPECT_EQ(kinds.count(kind), 1u) << "no demo text line of the kind: " << kind;
    }
}

}  // namespace
}  // namespace Quenbrook::Text
