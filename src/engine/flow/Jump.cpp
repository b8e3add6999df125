// "ジャンプ" to a label; the interpreter's advance then moves past the label line.
#include "engine/flow/Jump.h"

#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

void Jump::Validate() {
    RequireExactly(2);
    const auto& labels = context().labelList;
    auto found = labels.find(parameters()[1]);
    if (found == labels.end()) {
        throw ScriptDataException("not found label. value=" + parameters()[1]);
    }
    labelLine_ = found->second;
}

void Jump::Go() {
    context().currentLine = labelLine_;
}

std::optional<ScriptLine> Jump::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::JUMP2), std::to_string(commandLine)};
}

}  // namespace Quenbrook::NovelEngine::Command
