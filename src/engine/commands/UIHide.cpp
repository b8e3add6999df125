// The "UI非表示" command.
#include "engine/commands/UIHide.h"

#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine::Command {

// Requires the frame callback, then records the interface as hidden and, if the screen is to
// change, calls the callback with false.
void UIHide::Validate() {
    if (!NovelManager::I().ShowUIFrame) {
        throw ScriptDataException("not set delegate function");
    }
}

void UIHide::Apply(bool show) {
    // Set on both paths, so the recorded state is right even when the callback is not called.
    context().current.showUI = false;
    if (show) {
        NovelManager::I().ShowUIFrame(false);
    }
}

std::optional<ScriptLine> UIHide::CreateRewindCommand() {
    return ScriptLine{std::string(CommandTag::UISHOW)};
}

}  // namespace Quenbrook::NovelEngine::Command
