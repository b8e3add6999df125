// "SE停止": stops every sound effect; acts in every mode.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class SEStop : public AbstractCommand {
  public:
    // Also empties the recorded list of looping effects.
    void Validate() override;
    void CommandExecute() override { StopEffects(); }
    void CommandForward(bool) override { StopEffects(); }
    // Pushes one "SE再生 id 1" per looping effect playing now and returns none.
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void StopEffects();
};

}  // namespace Quenbrook::NovelEngine::Command
