// The "炎表示" command.
#include "engine/commands/EffectFireStart.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Sets the fire flag in the current state whether or not anything is shown, so state and script
// agree after skipped lines too; the undo is a bare stop line.
void EffectFireStart::Apply(bool show) {
    context().current.effectFire = true;
    if (show) {
        Effect::FireStart();
    }
}

std::optional<ScriptLine> EffectFireStart::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::FIRESTOP)};
}

}  // namespace Quenbrook::NovelEngine::Command
