// "ジャンプ2": goes on at a line number; also the undo line of the jumps.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class Jump2 : public AbstractCommand {
  public:
    // 0 <= line <= the script's line count ("invalid line. value=…" otherwise).
    void Validate() override;
    void CommandExecute() override { Go(); }
    void CommandForward(bool) override { Go(); }

    int line = 0;

  private:
    // One before the target: the interpreter's advance adds one.
    void Go();
};

}  // namespace Quenbrook::NovelEngine::Command
