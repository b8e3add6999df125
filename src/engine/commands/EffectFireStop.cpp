// The "炎非表示" command.
#include "engine/commands/EffectFireStop.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Clears the fire flag in the current state on both paths and stops the particles only when
// showing; the undo is a bare start line.
void EffectFireStop::Apply(bool show) {
    context().current.effectFire = false;
    if (show) {
        Effect::FireStop();
    }
}

std::optional<ScriptLine> EffectFireStop::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::FIRESTART)};
}

}  // namespace Quenbrook::NovelEngine::Command
