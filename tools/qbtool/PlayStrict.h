// "qbtool play --strict": what the game lets pass with a log line fails the run instead.
#pragma once

#include "engine/ScriptLine.h"

namespace QbTool {

// Checks a line as its command is about to run: an unknown keyword (which the game runs as "NULL") and an
// unknown speaker (whose id the game shows as the name) raise a script-data error; a music or sound id
// without an asset raises the loader's error (the game plays nothing). Pictures, stills, cut-ins and
// characters fail by themselves already.
void CheckStrict(const Quenbrook::NovelEngine::ScriptLine& line);

}  // namespace QbTool
