// Starting music from a script.
#include "engine/commands/BGMPlay.h"

#include "engine/Context.h"
#include "engine/NovelAudio.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Reads the music id and an optional fade, notes the id in the context and starts looping
// playback. The undo line is taken from what is playing at that moment, so it must be created
// before playback starts.
void BGMPlay::Validate() {
    RequireAtLeast(2);
    bgmId = parameters()[1];
    fadeTime = parameters().size() > 2 ? ParseFloat(parameters()[2]) : 0.0f;
    context().current.bgmId = bgmId;
}

void BGMPlay::Play() {
    NovelAudio::Current().PlayBGM(bgmId, true, fadeTime);
}

std::optional<ScriptLine> BGMPlay::CreateRewindCommand() {
    NovelAudio& audio = NovelAudio::Current();
    if (audio.IsPlayBGM()) {
        // The "0" brings the earlier music back without a fade.
        context().history.Push(context().currentLine,
                               ScriptLine{std::string(CommandTag::BGMPLAY), audio.IsPlayBGMId(), "0"});
    } else {
        context().history.Push(context().currentLine, ScriptLine{std::string(CommandTag::BGMSTOP), "0"});
    }
    return std::nullopt;
}

}  // namespace Quenbrook::NovelEngine::Command
