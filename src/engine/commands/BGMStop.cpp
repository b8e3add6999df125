// Stopping music from a script.
#include "engine/commands/BGMStop.h"

#include "engine/Context.h"
#include "engine/NovelAudio.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Reads the fade time, clears the context's music id and stops whatever is playing. The undo line
// names the music still playing, so it must be created before the stop.
void BGMStop::Validate() {
    RequireAtLeast(2);
    fadeTime = ParseFloat(parameters()[1]);
    context().current.bgmId.clear();
}

void BGMStop::StopMusic() {
    NovelAudio& audio = NovelAudio::Current();
    if (audio.IsPlayBGM()) {
        audio.StopBGM(fadeTime);
    }
}

std::optional<ScriptLine> BGMStop::CreateRewindCommand() {
    NovelAudio& audio = NovelAudio::Current();
    // With silence there is nothing to restore, so no undo line is pushed.
    if (audio.IsPlayBGM()) {
        context().history.Push(context().currentLine,
                               ScriptLine{std::string(CommandTag::BGMPLAY), audio.IsPlayBGMId(), "0"});
    }
    return std::nullopt;
}

}  // namespace Quenbrook::NovelEngine::Command
