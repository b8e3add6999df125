// The jump by a recorded branch choice.
#include "engine/flow/BranchJump.h"

#include "app/localization/TableText.h"
#include "data/StoryData.h"
#include "engine/Context.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Turns a recorded branch choice into the next script line: GetLine picks a label from the
// command's elements, and Go stores its line in the context.
int BranchJump::GetLine(const Context& context, const ScriptLine& line) {
    const int choice = context.Story().GetBranchResult(line[1]);
    const Text::Row first = Text::Split(line[2], '/');
    std::string label = first.size() > 1 ? first[1] : std::string();
    for (size_t i = 2; i < line.size(); ++i) {
        const Text::Row parts = Text::Split(line[i], '/');
        // With "1/a" and "2/b", choice 2 gives b, while choice 3 matches nothing and keeps the
        // default a.
        if (parts.size() > 1 && ParseInt(parts[0]) == choice) {
            label = parts[1];
        }
    }
    return context.LabelLine(label);
}

void BranchJump::Go() {
    context().currentLine = GetLine(context(), parameters());
}

std::optional<ScriptLine> BranchJump::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::JUMP2), std::to_string(commandLine)};
}

}  // namespace Quenbrook::NovelEngine::Command
