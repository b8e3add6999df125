// "分岐ジャンプ": goes to a label chosen by the recorded choice of a branch menu.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class BranchJump : public AbstractCommand {
  public:
    // The line of the label for the recorded choice of element 1: each case from element 2 on is
    // "choice/label", the last matching case wins, and the label of element 2 is the default.
    static int GetLine(const Context& context, const ScriptLine& line);

    void Validate() override { RequireAtLeast(3); }
    void CommandExecute() override { Go(); }
    void CommandForward(bool) override { Go(); }
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    // The label line runs next: the interpreter does not advance after this keyword.
    void Go();
};

}  // namespace Quenbrook::NovelEngine::Command
