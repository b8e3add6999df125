// The interpreter's instance, start of a scenario and the line step.
#include "engine/NovelManager.h"

#include "app/DebugUtil.h"
#include "data/GameData.h"
#include "engine/NovelAudio.h"
#include "engine/NovelException.h"
#include "engine/NovelObserver.h"
#include "engine/NovelSaves.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/flow/TextLookAhead.h"
#include "engine/layer/NovelLayers.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
    self.SetPlayMode(PlayMode::NORMAL);
    self.commandState_ = CommandState::IDLE;
    self.pendingAdvances_ = 0;
    self.scheduledResume_ = 0;
    self.runawayLogged_ = false;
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
}

void NovelManager::TakeOverArgs(const NovelManagerArgs& args) {
    ShowBranchMenu = args.showBranchMenu;
    HideBranchMenu = args.hideBranchMenu;
    ShowUIFrame = args.showUIFrame;
    ShowNameScreen = args.showNameScreen;
    HideNameScreen = args.hideNameScreen;
    CheckNameValidate = args.checkNameValidate;
    source_ = args.scenarioSource;
    namePlate_ = Platform::Ref<Platform::Text>(args.namePlate);
    messageBox_ = Platform::Ref<Platform::Text>(args.messageBox);
    nameBackground_ = Platform::Ref<Platform::GameObject>(args.nameBakground);
    scenarioMask_ = Platform::Ref<Platform::GameObject>(args.scenarioMask);
    TakeOverControls();
    onComplete_ = args.onPlayComplete;
    onStopAutoPlay_ = args.onStopAutoPlay;
    onError_ = args.onError;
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
        self.SetPlayMode(PlayMode::NORMAL);
        self.Complete();
        return;
    }
    self.CommandExecute();
}

bool NovelManager::DoNext() {
    if (!Exists()) {
        return false;
    }
    NovelManager& self = I();
    if (!self.PrepareNext()) {
        return false;
    }
    self.CommandExecute();
    return !self.currentCommand_->isPause;
}

// Whether the next line is to run: not at the end, not before the start in rewind play, not before an
// unread text line in forward play.
bool NovelManager::PrepareNext() {
    if (!context_) {
        return false;
    }
    Context& context = *context_;
    if (context.isComplete()) {
        SetPlayMode(PlayMode::NORMAL);
        Complete();
        return false;
    }
    if (playMode_ == PlayMode::REWIND && context.currentLine < 0) {
        if (logging) {
            Log(Format("NovelManager.DoNext : stop rewind play line = {0}",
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
    if (playMode_ == PlayMode::FORWARD) {
        const int next = Command::GetNextTextCommand(context);
        if (next != -2 && (next == -1 || !context.IsReadLine(next))) {
            if (logging) {
                Log(Format("NovelManager.DoNext : stop foward play line = {0}",
                           {std::to_string(context.currentLine)}));
            }
            RestoreAutoPlay();
            RaiseStopAutoPlay();
            StopAutoPlay();
            return false;
        }
    }
    return true;
}

void NovelManager::CommandExecute() {
    if (commandState_ != CommandState::IDLE) {
        currentCommand_->CommandCancel(false);
        return;
    }
    LineRun run;
    if (PickLine(run)) {
        RunLines(run);
    }
}

// The line to run (in rewind play the newest undo entry) and the resource count. `run` is left as it was
// when no line is to run: it may still be the line whose failure is being handled.
bool NovelManager::PickLine(LineRun& run) {
    Context& context = *context_;
    const int lineBefore = context.currentLine;
    if (playMode_ == PlayMode::REWIND) {
        if (context.history.Empty()) {
            // Nothing left to undo: the rewind has reached the start.
            StopRewindAtStart("NovelManager.CommandExecute : stop rewind play line = {0}");
            return false;
        }
        CommandHistory::Entry entry = context.history.PopEntry();
        context.currentLine = entry.line;
        rewindLine_ = entry.command;
        run.popped = std::move(entry);
        run.line = &rewindLine_;
    } else {
        if (context.currentLine >= context.totalLine) {
            SetPlayMode(PlayMode::NORMAL);
            Complete();
            return false;
        }
        run.popped.reset();
        run.line = &context.Line(context.currentLine);
    }
    run.lineBefore = lineBefore;
    scheduledResume_ = 0;  // play has gone on before the next frame came
    // The screen's flags speak of the completion of the line that ran when they were set; a line that had
    // already completed raises none, so a flag still set now would land on this line instead: a jump sent
    // one line too far after a language switch, a replayed backlog line shown twice.
    ScenarioScreenFlags::Reset();
    if (resourceCounter >= RESOURCE_THRESHOLD) {
        if (logging) {
            Log("Unload Unused Assets");
        }
        resourceCounter = 0;
    } else {
        ++resourceCounter;
    }
    return true;
}

// Runs the line and then, one after another on this stack level, the lines that follow while each
// completes at once without pausing. What comes after a line (the advance checks and picking the next
// line) stays under that line's guard: its failure puts back the line that had just run.
void NovelManager::RunLines(LineRun& run) {
    int linesRun = 0;
    while (true) {
        const size_t historyBefore = context_->history.Count();
        ++executeDepth_;
        bool more = false;
        try {
            RunLine(*run.line);
            ++linesRun;
            more = pendingAdvances_ > 0 && TakeAdvance(run, linesRun);
        } catch (const ScriptDataException& error) {
            FailLine<ScriptDataException>(run, historyBefore, error);
        } catch (const GeneralException& error) {
            FailLine<GeneralException>(run, historyBefore, error);
        } catch (...) {
            Recover(run, historyBefore);
            throw;
        }
        --executeDepth_;
        if (!more) {
            return;
        }
    }
}

// The completions the line left for the loop, each run as the completion handler would have: the next
// line is picked into `run` when one is to run now.
bool NovelManager::TakeAdvance(LineRun& run, int linesRun) {
    while (pendingAdvances_ > 0) {
        --pendingAdvances_;
        if (!Exists() || &I() != this) {
            pendingAdvances_ = 0;
            return false;
        }
        if (!PrepareNext()) {
            continue;
        }
        if (linesRun >= MAX_LINES_PER_FRAME) {
            pendingAdvances_ = 0;
            PauseRunawayPlay();
            return false;
        }
        if (commandState_ != CommandState::IDLE) {
            currentCommand_->CommandCancel(false);
            continue;
        }
        if (PickLine(run)) {
            return true;
        }
    }
    return false;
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

// The innermost failing line's error is raised again with the line's place (file and line as an editor
// counts them, and its text) attached; the lines around it on the stack pass it on as it is.
template <class Error>
void NovelManager::FailLine(LineRun& run, size_t historyBefore, const Error& error) {
    const bool innermost = !failureHandled_;
    std::optional<LocatedError<Error>> located;
    if (innermost) {
        const ScriptSource none;
        located.emplace(error, (source_ ? *source_ : none).Where(context_->currentLine),
                        JoinLine(*run.line, "\t"));
        // Script-data errors are logged with the line; faults of the program pass on unlogged.
        if constexpr (std::is_same_v<Error, ScriptDataException>) {
            DebugUtil::LogError("currentLine = " + std::to_string(context_->currentLine) +
                                " : command = " + JoinLine(*run.line, " "));
            DebugUtil::LogError(error.what());
            if (source_) {
                DebugUtil::LogError(DescribeError(*located));
            }
        }
    }
    Recover(run, historyBefore);
    if (located) {
        throw *located;
    }
    throw;
}

// Only the innermost failing line puts the state back; the lines around it on the stack had completed.
void NovelManager::Recover(LineRun& run, size_t historyBefore) {
    --executeDepth_;
    pendingAdvances_ = 0;
    if (!failureHandled_) {
        failureHandled_ = true;
        Context& context = *context_;
        if (observer != nullptr) {
            observer->OnLineFailed(context.currentLine, *run.line);
        }
        context.history.Truncate(historyBefore);
        if (run.popped) {
            context.history.Push(run.popped->line, std::move(run.popped->command));
        }
        context.currentLine = run.lineBefore;
        commandState_ = CommandState::IDLE;
    }
    if (executeDepth_ == 0) {
        failureHandled_ = false;
    }
}

namespace {

Platform::Routine ResumeInNextFrame(std::function<void()> action) {
    co_await Platform::NextFrame{};
    action();
}

}  // namespace

// A script that loops without a pause would hold the frame for ever: the run stops here and goes on in
// the next frame, unless a tap has gone on first.
void NovelManager::PauseRunawayPlay() {
    if (!runawayLogged_) {
        runawayLogged_ = true;
        DebugUtil::LogWarning(
            Format("NovelManager : {0} lines ran without a pause; play goes on at line {1} in "
                   "the next frame",
                   {std::to_string(MAX_LINES_PER_FRAME), std::to_string(context_->currentLine)}));
    }
    const uint64_t resume = ++resumeSerial_;
    scheduledResume_ = resume;
    Platform::Routines::Start(ResumeInNextFrame([this, resume] {
                                  if (scheduledResume_ == resume) {
                                      scheduledResume_ = 0;
                                      FromFrameLoop([] { DoNext(); });
                                  }
                              }),
                              this);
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
    Platform::Routines::Start(
        WaitRoutine(seconds, [this, action = std::move(action)] { FromFrameLoop(action); }), this);
}

void NovelManager::FromFrameLoop(const std::function<void()>& step) {
    if (executeDepth_ > 0 || !onError_) {
        step();
        return;
    }
    // A copy: the hook may end the scenario, and this object with it.
    const std::function<void(const std::exception&)> hook = onError_;
    try {
        step();
    } catch (const std::exception& error) {
        hook(error);
    }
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
