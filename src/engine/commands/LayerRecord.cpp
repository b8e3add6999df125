// Records and their number texts.
#include "engine/commands/LayerRecord.h"

#include <array>
#include <charconv>

#include "app/localization/TableText.h"
#include "engine/NovelException.h"
#include "engine/layer/LayerManager.h"

namespace Quenbrook::NovelEngine::Command::LayerRecord {

// Converts between script lines and the tab-joined texts that layers store, and formats numbers
// and colours for them. Split and Join are the two directions; RecordOr and Required both fetch a
// layer's record and differ only in what happens when it is empty.
std::string Join(const ScriptLine& line) {
    return JoinLine(line, "\t");
}

ScriptLine Split(const std::string& record) {
    // RecordOr and Required take an empty line to mean that there is no record, so an empty text
    // must not yield any element.
    return record.empty() ? ScriptLine{} : Text::Split(record, '\t');
}

std::string Number(float value) {
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)error;  // 32 characters hold any float
    // to_chars writes no terminator, so the end pointer gives the length. It also ignores the
    // locale, which keeps the decimal point a ".".
    return std::string(buffer.data(), end);
}

// The order matches ParseColor: red 1, green 0.5, blue 0 and alpha 1 become "1/0.5/0/1".
std::string ColorText(Platform::Color color) {
    return Number(color.r) + "/" + Number(color.g) + "/" + Number(color.b) + "/" + Number(color.a);
}

std::optional<Platform::Color> ParseColor(const std::string& text) {
    const Text::Row parts = Text::Split(text, '/');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    return Platform::Color{ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]),
                           ParseFloat(parts[3])};
}

ScriptLine RecordOr(float layerId, ScriptLine fallback) {
    ScriptLine record = Split(LayerManager::GetData(layerId));
    return record.empty() ? fallback : record;
}

// Throws where RecordOr would fall back, for commands that cannot be undone without the record.
ScriptLine Required(float layerId, const ScriptLine& line) {
    ScriptLine record = Split(LayerManager::GetData(layerId));
    if (record.empty()) {
        throw ScriptDataException("cant create rewind command. command=" + JoinLine(line, " "));
    }
    return record;
}

}  // namespace Quenbrook::NovelEngine::Command::LayerRecord
