// The completion handler of every command: the advance rule, the per-mode pause rules and the autosave.
#include "data/GameData.h"
#include "engine/NovelManager.h"
#include "engine/NovelObserver.h"
#include "engine/NovelSaves.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/command/CommandTag.h"

namespace Quenbrook::NovelEngine {

void NovelManager::OnCommandComplete(void* sender, const Platform::EventArgs& args) {
    (void)args;
    AbstractCommand& completed = *static_cast<AbstractCommand*>(sender);
    commandState_ = CommandState::IDLE;
    Context& context = *context_;
    if (playMode_ != PlayMode::REWIND) {
        MoveLine(completed);
    } else if (context.currentLine > 0) {
        context.currentLine -= 1;
    } else if (FirstLinesLeftToUndo(completed)) {
        // The undo line of a choice's jump lands before line 1 while the withdrawal of that choice, and
        // the undo lines before it, are still in the history: they run before the rewind stops.
        context.currentLine = context.history.PeekEntry().line;
    } else {
        StopRewindAtStart("NovelEngine.OnCommandComplete : stop rewind play line = {0}");
        return;
    }
    if (!completed.isPause) {
        // Completed while its line is still on the stack: the line step's loop runs the next line once
        // this one has returned.
        if (executeDepth_ > 0) {
            ++pendingAdvances_;
        } else {
            FromFrameLoop([] { DoNext(); });
        }
        return;
    }
    OnPause(completed);
}

// The keywords containing "分岐" set the line themselves or wait for a choice, so the line stays.
void NovelManager::MoveLine(AbstractCommand& completed) {
    Context& context = *context_;
    if (context.currentLine == ScenarioScreenFlags::backlogJumpLine) {
        ScenarioScreenFlags::backlogJumpLine = -1;
    } else if (ScenarioScreenFlags::unloadFlg) {
        ScenarioScreenFlags::unloadFlg = false;
    } else if (ScenarioScreenFlags::unCurrentLineFlg) {
        ScenarioScreenFlags::unCurrentLineFlg = false;
        context.currentLine = completed.commandLine + 1;
    } else if (currentCommand_->Keyword().find(CommandTag::BRANCHMENU) == std::string::npos) {
        context.currentLine += 1;
    }
}

// After an undo line, the entries of lines up to its own belong to the lines before it; an entry of a
// later line comes from an earlier pass over the script (a jump back) and is left. A line that was run
// in normal play and completes once the rewind has started undid nothing.
bool NovelManager::FirstLinesLeftToUndo(const AbstractCommand& completed) const {
    const CommandHistory& history = context_->history;
    return completed.playMode == PlayMode::REWIND && !history.Empty() &&
           history.PeekEntry().line <= completed.commandLine;
}

void NovelManager::StopRewindAtStart(const char* message) {
    Context& context = *context_;
    if (logging) {
        Log(Format(message, {std::to_string(context.currentLine)}));
    }
    InitializeObjects();
    RestoreAutoPlay();
    context.currentLine = 0;
    context.namePlate.clear();
    RaiseStopAutoPlay();
    StopAutoPlay();
}

void NovelManager::OnPause(AbstractCommand& paused) {
    const bool text = IsTextKeyword(paused.Keyword());
    if (observer != nullptr && playMode_ != PlayMode::NORMAL && playMode_ != PlayMode::SKIP) {
        observer->OnPauseInMode(paused.commandLine, playMode_);
    }
    switch (playMode_) {
        case PlayMode::NORMAL:
            // A cleared flag skips exactly one save: the pause after a withdrawn branch choice.
            if (context_->autoSaveFlg) {
                WriteAutoSave(paused);
            } else {
                context_->autoSaveFlg = true;
            }
            if (observer != nullptr) {
                observer->OnPause(paused.commandLine);
            }
            break;
        case PlayMode::FORWARD:
            if (text) {
                Wait(NovelEngineSetting::autoPlaySpeed, [] { DoNext(); });
            } else {
                RestoreAutoPlay();
                RaiseStopAutoPlay();
                StopAutoPlay();
            }
            break;
        case PlayMode::REWIND:
            if (text) {
                Wait(NovelEngineSetting::autoPlaySpeed, [] { DoNext(); });
            }
            break;
        case PlayMode::SKIP:
            break;
        case PlayMode::AUTO:
            if (text) {
                Wait(NovelEngineSetting::autoOnPlaySpeed, [] { DoNext(); });
            } else {
                RaiseStopAutoPlay();
                StopAutoPlay();
            }
            break;
    }
}

// Slot 0 then resumes at the line that was waiting for the player.
void NovelManager::WriteAutoSave(const AbstractCommand& paused) {
    Context& context = *context_;
    Data::GameData& live = NovelSaves::Current().LiveGame();
    Data::GameData& autoSave = *MasterSaveDataSlot();
    Data::CharacterSlotData& liveChar = live.Character(context.charId);
    Data::CharacterSlotData& autoChar = autoSave.Character(context.charId);
    Data::StoryData& liveStory = liveChar.Story(context.storyId);
    Data::StoryData& autoStory = autoChar.Story(context.storyId);
    Data::ScenarioData& liveScenario = liveStory.Scenario(context.scenarioId);
    Data::ScenarioData& autoScenario = autoStory.Scenario(context.scenarioId);
    liveChar.line = paused.commandLine;
    for (Data::ScenarioData* scenario : {&liveScenario, &autoScenario}) {
        if (scenario->status == Data::ScenarioProgress::CLOSE) {
            scenario->status = Data::ScenarioProgress::OPEN;
        }
    }
    autoScenario.readLines = liveScenario.readLines;
    liveStory.branch = autoStory.branch;
    autoChar.line = paused.commandLine;
    NovelSaves::Current().SaveGame(0, autoSave);
    if (observer != nullptr) {
        observer->OnAutoSave(paused.commandLine);
    }
}

bool NovelManager::IsTextKeyword(const std::string& keyword) {
    return keyword == CommandTag::TEXT || keyword == CommandTag::TEXT2;
}

}  // namespace Quenbrook::NovelEngine
