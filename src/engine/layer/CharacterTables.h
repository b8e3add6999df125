// The character tables of the archive "data", read once on first use.
#pragma once

#include <string>

#include "engine/master/IndexedRows.h"

namespace Quenbrook::NovelEngine::CharacterTables {

// "character_adjust": key image code + "@" + size code; vertical position, scale. Missing: empty.
const Text::IndexedRows& Adjust();
// "character_parts": key image code; template, parts archive suffix, part names joined by "/", default
// parts code.
const Text::IndexedRows& Parts();
void Reset();

}  // namespace Quenbrook::NovelEngine::CharacterTables
