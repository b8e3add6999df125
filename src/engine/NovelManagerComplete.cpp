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
    } else if (context.currentLine <= 0) {
        StopRewindAtStart("NovelEngine.OnCommandComplete : stop rewind play line = {0}");
        return;
    } else {
        context.currentLine -= 1;
    }
    if (!completed.isPause) {
        DoNext();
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
