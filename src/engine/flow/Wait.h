// "ウェイト": waits a number of seconds (five times shorter in forward and rewind play, not at all in skip).
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class Wait : public AbstractCommand {
  public:
    void Validate() override;
    void CommandExecute() override { Start(); }
    void CommandForward(bool screenUpdate) override;

    float waitTime = 0;  // seconds

  private:
    // A value tween over waitTime whose end signals completion.
    void Start();
};

}  // namespace Quenbrook::NovelEngine::Command
