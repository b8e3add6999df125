// "BGM再生": starts looping music, cross-fading over the line's fade time; acts in every mode.
#pragma once

#include <string>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class BGMPlay : public AbstractCommand {
  public:
    // Also records the music as the one that should be playing.
    void Validate() override;
    void CommandExecute() override { Play(); }
    void CommandForward(bool) override { Play(); }
    // Pushes the music playing now (or a stop) and returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    std::string bgmId;
    float fadeTime = 0;  // seconds
    std::string oldBgmId;

  private:
    void Play();
};

}  // namespace Quenbrook::NovelEngine::Command
