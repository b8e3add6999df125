// The jump by intimacy total.
#include "engine/flow/FriendlyJump.h"

#include "app/localization/TableText.h"
#include "data/StoryData.h"
#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/command/CommandTag.h"
#include "engine/flow/Branch.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine::Command {

// Chooses a label from the story's intimacy total and moves the context to that label's line. Go
// serves both normal and forward play, while GetLine is static and leaves the context unchanged,
// so the look-ahead can ask for the same target without jumping.
int FriendlyJump::GetLine(const Context& context, const ScriptLine& line) {
    // The table itself, not the records' hook: the jump needs nothing installed.
    const int friendly = context.Story().GetFriendly(&Branch::GetPoint);
    for (size_t i = 1; i < line.size(); ++i) {
        const Text::Row parts = Text::Split(line[i], '/');
        if (parts.size() != 3) {
            Platform::Log::Error("[FriendlyJump.GetLine] : " +
                                 Format("invalid parameter format. {0}", {line[i]}));
            continue;
        }
        // Both ends are inclusive: with "0/10/a" before "10/20/b", a total of 10 goes to "a".
        if (ParseInt(parts[0]) <= friendly && friendly <= ParseInt(parts[1])) {
            return context.LabelLine(parts[2]);
        }
    }
    throw GeneralException(Format("not match friendly condition. friendly={0},parameters={1}",
                                  {std::to_string(friendly), JoinLine(line, " ")}));
}

void FriendlyJump::Go() {
    context().currentLine = GetLine(context(), parameters());
}

// The undo line names this command's own line, so a rewind comes back to the jump and not to the
// line after it.
std::optional<ScriptLine> FriendlyJump::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::JUMP2), std::to_string(commandLine)};
}

}  // namespace Quenbrook::NovelEngine::Command
