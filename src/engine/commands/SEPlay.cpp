// Playing a sound effect from a script.
#include "engine/commands/SEPlay.h"

#include "engine/Context.h"
#include "engine/NovelAudio.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Plays a sound effect once or repeating, where only the text "1" means repeating. Validate
// already adds a repeating sound's id to the current state, so each further call adds it again.
void SEPlay::Validate() {
    RequireAtLeast(3);
    seId = parameters()[1];
    repeat = parameters()[2] == "1";
    if (repeat) {
        context().current.seId.push_back(seId);
    }
}

void SEPlay::CommandExecute() {
    NovelAudio::Current().PlaySE(seId, repeat);
}

void SEPlay::CommandForward(bool screenUpdate) {
    (void)screenUpdate;
    // Forward play leaves out single sounds, but a repeating one has to start, since it sounds on
    // beyond its line.
    if (repeat) {
        NovelAudio::Current().PlaySE(seId, true);
    }
}

std::optional<ScriptLine> SEPlay::CreateRewindCommand() {
    // The stop line goes straight into the history under the current line, so nothing is returned
    // for the caller to store.
    context().history.Push(context().currentLine, ScriptLine{std::string(CommandTag::SESTOP)});
    return std::nullopt;
}

}  // namespace Quenbrook::NovelEngine::Command
