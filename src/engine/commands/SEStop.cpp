// Stopping sound effects from a script.
#include "engine/commands/SEStop.h"

#include "engine/Context.h"
#include "engine/NovelAudio.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Clears the recorded looping effects during validation and stops the live ones in both play
// modes, while the undo lines are built from live audio.
void SEStop::Validate() {
    RequireAtLeast(1);
    context().current.seId.clear();
}

void SEStop::StopEffects() {
    NovelAudio::Current().StopSE(-1);
}

std::optional<ScriptLine> SEStop::CreateRewindCommand() {
    // Reads the audio itself, as Validate has already emptied current.seId.
    for (const std::string& id : NovelAudio::Current().IsPlaySEId()) {
        context().history.Push(context().currentLine, ScriptLine{std::string(CommandTag::SEPLAY), id, "1"});
    }
    return std::nullopt;
}

}  // namespace Quenbrook::NovelEngine::Command
