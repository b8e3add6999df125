// The "雨表示" command.
#include "engine/commands/EffectRainStart.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Keeps the whole rain line in the current state, not just a flag, so that a later stop can
// rebuild the start from its emission and speed. Validate must run before Apply, which uses both
// numbers.
void EffectRainStart::Validate() {
    RequireExactly(3);
    emission = ParseFloat(parameters()[1]);
    speed = ParseFloat(parameters()[2]);
}

void EffectRainStart::Apply(bool show) {
    context().current.effectRain = parameters();
    if (show) {
        Effect::RainStart(emission, speed);
    }
}

std::optional<ScriptLine> EffectRainStart::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::RAINSTOP)};
}

}  // namespace Quenbrook::NovelEngine::Command
