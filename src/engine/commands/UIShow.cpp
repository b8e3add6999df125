// The "UI表示" command.
#include "engine/commands/UIShow.h"

#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Requires the frame callback, then records the interface as shown and calls the callback with
// true when the screen is to change; the undo is the opposite command.
void UIShow::Validate() {
    if (!NovelManager::I().ShowUIFrame) {
        throw ScriptDataException("not set delegate function");
    }
}

void UIShow::Apply(bool show) {
    // Recorded before the callback runs, so code called from it already sees the new state.
    context().current.showUI = true;
    if (show) {
        NovelManager::I().ShowUIFrame(true);
    }
}

std::optional<ScriptLine> UIShow::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::UIHIDE)};
}

}  // namespace Quenbrook::NovelEngine::Command
