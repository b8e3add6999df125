// "ジャンプ": goes on after the named label's line.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class Jump : public AbstractCommand {
  public:
    void Validate() override;
    void CommandExecute() override { Go(); }
    void CommandForward(bool) override { Go(); }
    // Back to the line of the jump itself.
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void Go();
    int labelLine_ = 0;
};

}  // namespace Quenbrook::NovelEngine::Command
