// "親密度ジャンプ": goes on after the label of the first range that holds the story's intimacy total.
#pragma once

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class FriendlyJump : public AbstractCommand {
  public:
    // Each element from 1 on is "min/max/label"; the first range holding the total wins. An element of
    // another shape is logged and skipped; no match raises "not match friendly condition. …".
    static int GetLine(const Context& context, const ScriptLine& line);

    void Validate() override { RequireAtLeast(3); }
    void CommandExecute() override { Go(); }
    void CommandForward(bool) override { Go(); }
    std::optional<ScriptLine> CreateRewindCommand() override;

  private:
    void Go();
};

}  // namespace Quenbrook::NovelEngine::Command
