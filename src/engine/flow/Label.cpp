// The label table of a script.
#include "engine/flow/Label.h"

#include "app/localization/TableText.h"
#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Scans the script once and maps each trimmed label name to its line number, counted from 0. A
// label line without a name is stored under the empty name.
std::unordered_map<std::string, int> Label::Collect(const ScriptData& data) {
    std::unordered_map<std::string, int> labels;
    for (size_t i = 0; i < data.size(); ++i) {
        const ScriptLine& line = data[i];
        if (line.empty() || line[0] != CommandTag::LABEL) {
            continue;
        }
        const std::string& written = line.size() > 1 ? line[1] : std::string();
        std::string name(Text::TrimWhiteSpace(written));
        // Names clash after trimming, so "a" and "a " are duplicates. The message uses the written
        // text because name has been moved from.
        if (!labels.emplace(std::move(name), static_cast<int>(i)).second) {
            throw ScriptDataException(
                Format("duplicate label. line={0},value={1}", {std::to_string(i), written}));
        }
    }
    return labels;
}

}  // namespace Quenbrook::NovelEngine::Command
