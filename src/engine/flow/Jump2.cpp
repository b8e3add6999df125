// "ジャンプ2" to a line number.
#include "engine/flow/Jump2.h"

#include "engine/Context.h"
#include "engine/NovelException.h"

namespace Quenbrook::NovelEngine::Command {

// Validate parses the target that Go relies on, so it has to run first. A target equal to the line
// count passes and means the end.
void Jump2::Validate() {
    RequireExactly(2);
    line = ParseInt(parameters()[1]);
    if (line < 0 || line > context().totalLine) {
        throw ScriptDataException("invalid line. value=" + parameters()[1]);
    }
}

void Jump2::Go() {
    context().currentLine = line - 1;
}

}  // namespace Quenbrook::NovelEngine::Command
