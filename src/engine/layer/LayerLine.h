// Reading the script lines that the layer classes rebuild pictures from.
#pragma once

#include <cstddef>
#include <string>

#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine::LayerLine {

// Raises ScriptDataException "invalid parameters : " + the elements joined by tabs when the line has fewer
// than `count` elements.
void RequireElements(const ScriptLine& line, size_t count);
// The line's elements joined by tabs, as the layer records keep it.
std::string Joined(const ScriptLine& line);

}  // namespace Quenbrook::NovelEngine::LayerLine
