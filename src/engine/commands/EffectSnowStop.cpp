// The "雪非表示" command.
#include "engine/commands/EffectSnowStop.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Clears the snow flag in the current state on both paths and stops the particles only when
// showing; the undo is a bare start line.
void EffectSnowStop::Apply(bool show) {
    context().current.effectSnow = false;
    if (show) {
        Effect::SnowStop();
    }
}

std::optional<ScriptLine> EffectSnowStop::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::SNOWSTART)};
}

}  // namespace Quenbrook::NovelEngine::Command
