// The branch menu command and the jump made by a choice.
#include "engine/flow/BranchMenu.h"

#include "app/localization/Localization.h"
#include "app/localization/TableText.h"
#include "data/GlobalData.h"
#include "data/StoryData.h"
#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/NovelSaves.h"
#include "engine/command/CommandTag.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine::Command {

// Shows a branch menu and moves the script to the label of a chosen option. Validate splits the
// line into parallel lists of labels and texts, which CommandExecute passes to the menu callback
// while the script is paused. In skip play CommandForward takes the recorded choice instead and
// goes straight through Jump. Jump reads the current line and records the way back before it
// moves, since the undo line is built from the old position.
void BranchMenu::Jump(Context& context, const std::string& label) {
    const int line = context.currentLine;
    context.history.Push(line,
                         ScriptLine{std::string(CommandTag::JUMP2), std::to_string(line > 0 ? line - 1 : 0)});
    context.currentLine = context.LabelLine(label);
}

void BranchMenu::Validate() {
    RequireAtLeast(3);
    const ScriptLine& line = parameters();
    branchId = line[1];
    branchCount = static_cast<int>(line.size()) - 2;
    lang = Localization::LangToIndex(
        static_cast<LanguageCode>(NovelSaves::Current().LiveGlobal().currentLanguage));
    // One label plus one text for each language: with two languages an option has three parts, as
    // in "label/first/second".
    const size_t parts = static_cast<size_t>(Localization::Count()) + 1;
    jumpLabels.assign(static_cast<size_t>(branchCount), std::string());
    menuStrings.assign(static_cast<size_t>(branchCount), std::string());
    for (int i = 0; i < branchCount; ++i) {
        Text::Row option = Text::Split(line[static_cast<size_t>(i) + 2], '/');
        // The label is part 0, so a language index below 1 would show the label as text. One bad
        // option rejects the whole line.
        if (option.size() != parts || lang < 1 || static_cast<size_t>(lang) >= option.size()) {
            throw ScriptDataException("invalid data. " + JoinLine(line, "\t"));
        }
        jumpLabels[static_cast<size_t>(i)] = option[0];
        menuStrings[static_cast<size_t>(i)] = option[static_cast<size_t>(lang)];
    }
    Platform::Log::Info("BranchMenu実行 " + JoinLine(line, " "));
}

void BranchMenu::CommandExecute() {
    isPause = true;
    NovelManager& manager = NovelManager::I();
    if (manager.ShowBranchMenu) {
        manager.ShowBranchMenu(branchId, jumpLabels, menuStrings);
    }
}

// A recorded choice that no longer names an option of this menu is treated as no choice.
void BranchMenu::CommandForward(bool screenUpdate) {
    (void)screenUpdate;
    if (playMode == PlayMode::SKIP) {
        const int choice = context().Story().GetBranchResult(branchId);
        // Choices count from 1 and the list from 0, so choice 2 takes jumpLabels[1].
        if (choice > 0 && choice <= branchCount) {
            Jump(context(), jumpLabels[static_cast<size_t>(choice) - 1]);
            return;
        }
    }
    CommandExecute();
}

std::optional<ScriptLine> BranchMenu::CreateRewindCommand() {
    // The branch id goes into element 3, where BranchCancel reads it.
    return ScriptLine{std::string(CommandTag::BRANCHCANCEL), std::to_string(context().charId),
                      std::to_string(context().storyId), parameters()[1]};
}

}  // namespace Quenbrook::NovelEngine::Command
