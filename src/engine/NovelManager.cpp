// The interpreter's instance, start of a scenario and the line step.
#include "engine/NovelManager.h"

#include "app/DebugUtil.h"
#include "data/GameData.h"
#include "engine/NovelAudio.h"
#include "engine/NovelException.h"
#include "engine/NovelObserver.h"
#include "engine/NovelSaves.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/flow/Branch.h"
#include "engine/flow/TextLookAhead.h"
#include "engine/layer/NovelLayers.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::NovelEngine {

namespace {

const ScriptLine NULL_LINE{"NULL"};

}  // namespace

NovelManager::NovelManager() = default;

NovelManager::~NovelManager() {
    Platform::Routines::StopAllOf(this);
}

void NovelManager::Destroy() {
    if (Exists()) {
        Platform::GameObject::DestroyImmediate(&I().gameObject());
    }
}

// The objects are freed at the end of the frame: nothing they started may call back before that.
void NovelManager::OnSingletonDestroy() {
    for (auto& entry : commandObjects_) {
        Platform::Tween::CancelAllOf(entry.second.get());
    }
    Platform::Routines::StopAllOf(this);
}

void NovelManager::Initialize(const NovelManagerArgs& args) {
    NovelManager& self = I();
    Data::GameData& live = NovelSaves::Current().LiveGame();
    // The labels are collected first: a bad script stops here, before any record is touched.
    auto context = std::make_unique<Context>(args.charId, args.storyId, args.scenarioId, args.scenarioData,
                                             &live.Character(args.charId));
    self.InitializeSaves(args);
    self.EndPreviousRun();
    self.context_ = std::move(context);
    self.playMode_ = PlayMode::NORMAL;
    self.commandState_ = CommandState::IDLE;
    NovelLayers::Initialize(self, args.parentCanvas);
    self.TakeOverArgs(args);
    NovelAudio::Current().Initialize();
    self.currentCommand_ =
        &CommandFactory::Create(self.commandObjects_, *self.context_, NULL_LINE[0], NULL_LINE, nullptr);
    InitializeObjects();
}

void NovelManager::EndPreviousRun() {
    if (!context_) {
        return;
    }
    if (currentCommand_ != nullptr && commandState_ != CommandState::IDLE) {
        currentCommand_->CommandCancel(true);
    }
    for (auto& [name, command] : commandObjects_) {
        Platform::Tween::CancelAllOf(command.get());
        Platform::Routines::StopAllOf(command.get());
    }
    Platform::Routines::StopAllOf(this);  // the wait routine
}

void NovelManager::InitializeSaves(const NovelManagerArgs& args) {
    Data::GameData& live = NovelSaves::Current().LiveGame();
    MasterSaveDataSlot() = NovelSaves::Current().LoadGame(0);
    Data::GameData& autoSave = *MasterSaveDataSlot();
    Data::CharacterSlotData& liveChar = live.Character(args.charId);
    Data::CharacterSlotData& autoChar =
        autoSave.character.GetOrAdd(args.charId, [&] { return Data::CharacterSlotData(args.charId); });
    Data::StoryData& liveStory = liveChar.Story(args.storyId);
    Data::StoryData& autoStory = autoChar.Story(args.storyId);
    liveStory.Scenario(args.scenarioId).readLines = autoStory.Scenario(args.scenarioId).readLines;
    autoStory.branch = liveStory.branch;
    for (Data::GameData* game : {&live, &autoSave}) {
        game->latestCharId = args.charId;
        Data::CharacterSlotData& character = game == &live ? liveChar : autoChar;
        character.storyId = args.storyId;
        character.scenarioId = args.scenarioId;
    }
    if (!Data::StoryData::branchPoints) {
        Data::StoryData::branchPoints = [](const std::string& branchId, int result) {
            return Command::Branch::GetPoint(branchId, result);
        };
    }
}

void NovelManager::TakeOverArgs(const NovelManagerArgs& args) {
    ShowBranchMenu = args.showBranchMenu;
    HideBranchMenu = args.hideBranchMenu;
    ShowUIFrame = args.showUIFrame;
    ShowNameScreen = args.showNameScreen;
    HideNameScreen = args.hideNameScreen;
    CheckNameValidate = args.checkNameValidate;
    namePlate_ = args.namePlate;
    messageBox_ = args.messageBox;
    nameBackground_ = args.nameBakground;
    scenarioMask_ = args.scenarioMask;
    parentCanvas_ = args.parentCanvas;
    TakeOverControls();
    onComplete_ = args.onPlayComplete;
    onStopAutoPlay_ = args.onStopAutoPlay;
    for (const auto& [keyword, routine] : args.restoreMethod) {
        RestoreMethod[keyword] = routine;
    }
}

void NovelManager::Play() {
    NovelManager& self = I();
    if (!self.context_) {
        return;
    }
    self.commandState_ = CommandState::IDLE;
    if (self.context_->currentLine < 0) {
        self.context_->currentLine = 0;
    }
    // An empty script (or a line past the end) has nothing to run: it ends at once.
    if (self.playMode_ != PlayMode::REWIND && self.context_->isComplete()) {
        self.playMode_ = PlayMode::NORMAL;
        self.Complete();
        return;
    }
    self.CommandExecute();
}

bool NovelManager::DoNext() {
    if (!Exists() || !I().context_) {
        return false;
    }
    NovelManager& self = I();
    Context& context = *self.context_;
    if (context.isComplete()) {
        self.playMode_ = PlayMode::NORMAL;
        self.Complete();
        return false;
    }
    if (self.playMode_ == PlayMode::REWIND && context.currentLine < 0) {
        if (self.logging) {
            self.Log(Format("NovelManager.DoNext : stop rewind play line = {0}",
                            {std::to_string(context.currentLine)}));
        }
        context.namePlate.clear();
        return false;
    }
    // A line before the start (a rewind stopped there) runs from line 0, in forward play too: its
    // look-ahead starts at line 0 and the line step must not index line -1.
    if (context.currentLine < 0) {
        context.currentLine = 0;
        context.namePlate.clear();
    }
    if (self.playMode_ == PlayMode::FORWARD) {
        const int next = Command::GetNextTextCommand(context);
        if (next != -2 && (next == -1 || !context.IsReadLine(next))) {
            if (self.logging) {
                self.Log(Format("NovelManager.DoNext : stop foward play line = {0}",
                                {std::to_string(context.currentLine)}));
            }
            RestoreAutoPlay();
            self.RaiseStopAutoPlay();
            StopAutoPlay();
            return false;
        }
    }
    self.CommandExecute();
    return !self.currentCommand_->isPause;
}

void NovelManager::CommandExecute() {
    if (commandState_ != CommandState::IDLE) {
        currentCommand_->CommandCancel(false);
        return;
    }
    Context& context = *context_;
    const int lineBefore = context.currentLine;
    std::optional<CommandHistory::Entry> popped;
    const ScriptLine* line = nullptr;
    if (playMode_ == PlayMode::REWIND) {
        if (context.history.Empty()) {
            // Nothing left to undo: the rewind has reached the start.
            StopRewindAtStart("NovelManager.CommandExecute : stop rewind play line = {0}");
            return;
        }
        CommandHistory::Entry entry = context.history.PopEntry();
        context.currentLine = entry.line;
        rewindLine_ = entry.command;
        popped = std::move(entry);
        line = &rewindLine_;
    } else {
        if (context.currentLine >= context.totalLine) {
            playMode_ = PlayMode::NORMAL;
            Complete();
            return;
        }
        line = &context.Line(context.currentLine);
    }
    if (resourceCounter >= RESOURCE_THRESHOLD) {
        if (logging) {
            Log("Unload Unused Assets");
        }
        resourceCounter = 0;
    } else {
        ++resourceCounter;
    }
    RunGuarded(*line, lineBefore, popped);
}

void NovelManager::RunGuarded(const ScriptLine& line, int lineBefore,
                              std::optional<CommandHistory::Entry>& popped) {
    Context& context = *context_;
    const size_t historyBefore = context.history.Count();
    ++executeDepth_;
    try {
        RunLine(line);
    } catch (const ScriptDataException& error) {
        if (!failureHandled_) {
            DebugUtil::LogError("currentLine = " + std::to_string(context.currentLine) +
                                " : command = " + JoinLine(line, " "));
            DebugUtil::LogError(error.what());
        }
        Recover(lineBefore, historyBefore, popped);
        throw;
    } catch (...) {
        Recover(lineBefore, historyBefore, popped);
        throw;
    }
    --executeDepth_;
}

void NovelManager::RunLine(const ScriptLine& line) {
    static const std::string EMPTY;
    const std::string& keyword = line.empty() ? EMPTY : line[0];
    currentCommand_ = &CommandFactory::Create(commandObjects_, *context_, keyword, line, completeHandler_);
    currentCommand_->Validate();
    commandState_ = CommandState::EXECUTE;
    if (observer != nullptr) {
        observer->OnLineStart(context_->currentLine, line, playMode_);
    }
    currentCommand_->Execute(playMode_);
    if (playMode_ != PlayMode::NORMAL) {
        commandState_ = CommandState::IDLE;
    }
}

// Only the innermost failing line puts the state back; the lines around it on the stack had completed.
void NovelManager::Recover(int lineBefore, size_t historyBefore,
                           std::optional<CommandHistory::Entry>& popped) {
    --executeDepth_;
    if (!failureHandled_) {
        failureHandled_ = true;
        Context& context = *context_;
        context.history.Truncate(historyBefore);
        if (popped) {
            context.history.Push(popped->line, std::move(popped->command));
        }
        context.currentLine = lineBefore;
        commandState_ = CommandState::IDLE;
    }
    if (executeDepth_ == 0) {
        failureHandled_ = false;
    }
}

void NovelManager::Complete() {
    if (onComplete_) {
        EventHandler handler = std::move(onComplete_);
        onComplete_ = nullptr;
        handler(this, Platform::EventArgs{});
    }
}

namespace {

Platform::Routine WaitRoutine(float seconds, std::function<void()> action) {
    co_await Platform::WaitForSeconds{seconds};
    action();
}

}  // namespace

void NovelManager::Wait(float seconds, std::function<void()> action) {
    Platform::Routines::Start(WaitRoutine(seconds, std::move(action)), this);
}

void NovelManager::Log(const std::string& message) const {
    if (logging) {
        DebugUtil::Log(message, "NovelManager");
    }
}

void NovelManager::RaiseStopAutoPlay() {
    if (onStopAutoPlay_) {
        EventHandler handler = onStopAutoPlay_;
        handler(this, Platform::EventArgs{});
    }
}

std::unique_ptr<Data::GameData>& NovelManager::MasterSaveDataSlot() {
    static std::unique_ptr<Data::GameData> masterSaveData;
    return masterSaveData;
}

Context* NovelManager::GetContext() {
    return Exists() ? I().context_.get() : nullptr;
}

PlayMode NovelManager::GetPlayMode() {
    return I().playMode_;
}

NovelManager::CommandState NovelManager::GetCommandState() {
    return I().commandState_;
}

AbstractCommand* NovelManager::CurrentCommand() {
    return Exists() ? I().currentCommand_ : nullptr;
}

Data::GameData* NovelManager::MasterSaveData() {
    return MasterSaveDataSlot().get();
}

CommandObjects& NovelManager::CommandObjectStore() {
    return I().commandObjects_;
}

}  // namespace Quenbrook::NovelEngine
