// "BGM停止": fades the music out when music is playing; acts in every mode.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class BGMStop : public AbstractCommand {
  public:
    void Validate() override;
    void CommandExecute() override { StopMusic(); }
    void CommandForward(bool) override { StopMusic(); }
    // Pushes the music playing now, if any, and returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

    float fadeTime = 0;  // seconds

  private:
    void StopMusic();
};

}  // namespace Quenbrook::NovelEngine::Command
