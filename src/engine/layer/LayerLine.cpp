// Script-line helpers of the layer classes.
#include "engine/layer/LayerLine.h"

#include "engine/NovelException.h"

namespace Quenbrook::NovelEngine::LayerLine {

// Rejects script lines that are too short for their reader, quoting the whole line in the error,
// and supplies the tab-joined text form.
void RequireElements(const ScriptLine& line, size_t count) {
    if (line.size() < count) {
        throw ScriptDataException("invalid parameters : " + Joined(line));
    }
}

std::string Joined(const ScriptLine& line) {
    return JoinLine(line, "\t");
}

}  // namespace Quenbrook::NovelEngine::LayerLine
