// "分岐": shows the branch menu and waits for the player's choice; in skip play a recorded choice is taken.
#pragma once

#include <string>
#include <vector>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine::Command {

class BranchMenu : public AbstractCommand {
  public:
    // Records the jump in the undo history (back to the line before the current one) and goes to the label.
    static void Jump(Context& context, const std::string& label);

    // Each option is a label and one text per registered language joined by "/".
    void Validate() override;
    void CommandExecute() override;
    void CommandForward(bool screenUpdate) override;
    // Withdraws the choice when rewound.
    std::optional<ScriptLine> CreateRewindCommand() override;

    std::string branchId;
    int branchCount = 0;
    std::vector<std::string> jumpLabels;
    std::vector<std::string> menuStrings;
    int lang = 1;
};

}  // namespace Quenbrook::NovelEngine::Command
