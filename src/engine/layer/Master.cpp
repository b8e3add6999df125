// The novel master files of the menu screens.
#include "engine/layer/Master.h"

#include <cstdio>

#include "app/localization/TableText.h"
#include "app/localization/TextAssets.h"
#include "app/localization/TextEscape.h"
#include "assets/AssetBundleManager.h"
#include "engine/NovelException.h"
#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {

namespace {

// Turns tab-separated text assets of the archive "data" into rows or plain lines. The loaders
// build an asset name from ids with FileName and hand it to ReadFile, which filters, decodes and
// numbers the lines; ReadRows then splits them and checks the column count, while the gallery list
// takes the lines uncut. Nothing is kept between calls, so each call asks for its asset again.
struct MasterLine {
    std::string text;     // escapes decoded
    size_t textLine = 0;  // in the file, from 1
};

std::string FileName(const char* format, int first, int second = 0) {
    char name[64];
    // A format with one number leaves `second` unused, which printf permits: "gallery_%02d" with 7
    // gives "gallery_07".
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

std::vector<MasterLine> ReadFile(const std::string& file) {
    std::optional<std::string> text = Text::TextAssets::Read("data", file);
    if (!text) {
        throw AssetBundleError("fail load asset. assetBundle=data,asset=" + file);
    }
    const std::vector<std::string_view> lines = Text::SplitLines(Text::WithoutBom(*text));
    std::vector<MasterLine> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // Both tests look at the raw line, before escapes are decoded, and "#" counts only in the
        // very first position; after a leading space it is data.
        if (Text::TrimWhiteSpace(line).empty() || line.starts_with('#')) {
            continue;
        }
        kept.push_back({Text::DecodeEscapes(line), i + 1});
    }
    // The first test counts raw lines, so one comment line plus one row is enough to pass.
    if (lines.size() <= 1 || kept.empty()) {
        throw ScriptDataException("invalid novel master data. " + file);
    }
    return kept;
}

std::vector<Master::Row> ReadRows(const std::string& file, size_t columns) {
    std::vector<Master::Row> rows;
    for (const MasterLine& line : ReadFile(file)) {
        Master::Row row = Text::Split(line.text, '\t');
        if (row.size() != columns) {
            throw ScriptDataException(
                Format("invalid novel master data. file={0},line={1},columns={2}",
                       {file, std::to_string(line.textLine), std::to_string(row.size())}));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::vector<Master::Row> Master::LoadStory(int charId, int storyId) {
    return ReadRows(FileName("story_%02d_%03d", charId, storyId), 9);
}

std::vector<Master::Row> Master::LoadCharacter(int charId) {
    return ReadRows(FileName("character_%02d", charId), 2);
}

std::vector<std::string> Master::LoadGallery(int charId) {
    std::vector<std::string> lines;
    for (MasterLine& line : ReadFile(FileName("gallery_%02d", charId))) {
        for (char& c : line.text) {
            if (c == '\t') {
                c = '_';
            }
        }
        lines.push_back(std::move(line.text));
    }
    return lines;
}

}  // namespace Quenbrook::NovelEngine
