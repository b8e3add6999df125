// The "雪表示" command.
#include "engine/commands/EffectSnowStart.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Sets the snow flag in the current state even when nothing is drawn, and starts the particles
// only when showing; the undo is a bare stop line.
void EffectSnowStart::Apply(bool show) {
    context().current.effectSnow = true;
    if (show) {
        Effect::SnowStart();
    }
}

std::optional<ScriptLine> EffectSnowStart::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::SNOWSTOP)};
}

}  // namespace Quenbrook::NovelEngine::Command
