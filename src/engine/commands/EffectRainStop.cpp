// The "雨非表示" command.
#include "engine/commands/EffectRainStop.h"

#include "engine/Context.h"
#include "engine/command/CommandTag.h"
#include "engine/commands/Effect.h"

namespace Quenbrook::NovelEngine::Command {

// Empties the recorded rain line, the very one the undo is built from, so CreateRewindCommand must
// run before Apply.
void EffectRainStop::Apply(bool show) {
    context().current.effectRain.clear();
    if (show) {
        Effect::RainStop();
    }
}

std::optional<ScriptLine> EffectRainStop::CreateRewindCommand() {
    const ScriptLine& rain = context().current.effectRain;
    // Elements 1 and 2 are needed below; an empty record means no rain was on, and so nothing to
    // undo.
    if (rain.size() < 3) {
        return std::nullopt;
    }
    return ScriptLine{std::string(CommandTag::RAINSTART), rain[1], rain[2]};
}

}  // namespace Quenbrook::NovelEngine::Command
