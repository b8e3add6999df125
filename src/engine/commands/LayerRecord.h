// The text records that picture layers keep (script lines joined by tabs), and the numbers and colours the
// picture commands write into records and undo lines so that the script parsers read them back.
#pragma once

#include <optional>
#include <string>

#include "engine/ScriptLine.h"
#include "platform/core/Math.h"

namespace Quenbrook::NovelEngine::Command::LayerRecord {

// The line's elements joined by tabs.
std::string Join(const ScriptLine& line);
// A record split at tabs; an empty record gives an empty line.
ScriptLine Split(const std::string& record);
// The shortest decimal text that ParseFloat reads back as the same value ("0.5", "-180", "1").
std::string Number(float value);
// "r/g/b/a" of Number texts.
std::string ColorText(Platform::Color color);
// Four decimals separated by "/"; none when there are not exactly four parts. A malformed number raises
// the parser's script-data error.
std::optional<Platform::Color> ParseColor(const std::string& text);
// The record of the layer at `layerId`, split; `fallback` when there is none.
ScriptLine RecordOr(float layerId, ScriptLine fallback);
// The record of the layer at `layerId`, split; a layer without one stops `line`, whose undo line must be
// built from it ("cant create rewind command. command=" and the line's elements joined by blanks).
ScriptLine Required(float layerId, const ScriptLine& line);

}  // namespace Quenbrook::NovelEngine::Command::LayerRecord
