// "雨表示": starts rain with the line's emission and drop speed; skip play only records the line.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class EffectRainStart : public AbstractCommand {
  public:
    void Validate() override;
    void CommandExecute() override { Apply(true); }
    void CommandForward(bool screenUpdate) override { Apply(screenUpdate); }
    std::optional<ScriptLine> CreateRewindCommand() override;

    float emission = 0;  // particles per second
    float speed = 0;     // start speed of the drops

  private:
    void Apply(bool show);
};

}  // namespace Quenbrook::NovelEngine::Command
