// "分岐キャンセル": withdraws a recorded branch choice (the undo line of "分岐"); the next normal pause
// then writes no automatic save.
#pragma once

#include <string>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class BranchCancel : public AbstractCommand {
  public:
    void Validate() override;
    void CommandExecute() override { Withdraw(); }
    void CommandForward(bool) override { Withdraw(); }

    int charId = 0;
    int storyId = 0;
    std::string branchId;

  private:
    void Withdraw();
};

}  // namespace Quenbrook::NovelEngine::Command
