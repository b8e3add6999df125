// Withdrawing a branch choice.
#include "engine/flow/BranchCancel.h"

#include "data/StoryData.h"
#include "engine/Context.h"

namespace Quenbrook::NovelEngine::Command {

void BranchCancel::Validate() {
    RequireAtLeast(4);
    charId = ParseInt(parameters()[1]);
    storyId = ParseInt(parameters()[2]);
    branchId = parameters()[3];
}

// The interpreter does not advance after a keyword containing "分岐", and in rewind play each step takes
// its line from the history. Met anywhere else (written into a script), the line moves on by itself, as
// otherwise the same line would run again and again; skip play advances on its own.
void BranchCancel::Withdraw() {
    context().autoSaveFlg = false;
    context().Story().SetBranchStatus(branchId, false);
    if (playMode != PlayMode::REWIND && playMode != PlayMode::SKIP) {
        context().currentLine = commandLine + 1;
    }
}

}  // namespace Quenbrook::NovelEngine::Command
