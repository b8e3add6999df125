// The forward-play look-ahead over the script's jumps.
#include "engine/flow/TextLookAhead.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/flow/BranchJump.h"
#include "engine/flow/FriendlyJump.h"

namespace Quenbrook::NovelEngine::Command {

int GetNextTextCommand(const Context& context) {
    // Jumps may loop; a scan longer than every line twice over has found no text line.
    const long limit = 2L * context.totalLine + 2;
    int line = context.currentLine < 0 ? 0 : context.currentLine;
    for (long steps = 0; line < context.totalLine && steps < limit; ++steps) {
        const ScriptLine& command = context.Line(line);
        const std::string& keyword = command.empty() ? std::string() : command[0];
        if (keyword == CommandTag::TEXT) {
            return line;
        }
        if (keyword == CommandTag::BRANCHMENU) {
            return -2;
        }
        if (keyword == CommandTag::JUMP && command.size() > 1) {
            line = context.LabelLine(command[1]) + 1;
        } else if (keyword == CommandTag::JUMP2 && command.size() > 1) {
            // Play goes on at the named line itself, so that line is looked at too: a text line there
            // must not be passed over (forward play never runs unread text).
            line = ParseInt(command[1]);
            if (line < 0) {
                return -1;  // the jump itself fails when it runs: no text line is reached
            }
        } else if (keyword == CommandTag::FRIENDLYJUMP && command.size() > 1) {
            line = FriendlyJump::GetLine(context, command) + 1;
        } else if (keyword == CommandTag::BRANCHJUMP && command.size() > 2) {
            line = BranchJump::GetLine(context, command) + 1;
        } else {
            ++line;
        }
    }
    return -1;
}

}  // namespace Quenbrook::NovelEngine::Command
