// The command life cycle shared by every keyword.
#include "engine/command/AbstractCommand.h"

#include "engine/Context.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "platform/core/Tween.h"

namespace Quenbrook::NovelEngine {

// Carries one script line through a command: Initialize binds the line, context and handler,
// Execute runs it in a play mode, and PostExecute raises completion. Tweens are owned by the
// command's address, so the destructor cancels them before that address becomes invalid.
AbstractCommand::~AbstractCommand() {
    Platform::Tween::CancelAllOf(this);
}

const std::string& AbstractCommand::Keyword() const {
    static const std::string EMPTY;
    return parameters_ == nullptr || parameters_->empty() ? EMPTY : (*parameters_)[0];
}

void AbstractCommand::Initialize(Context& context, const ScriptLine& data, EventHandler handler) {
    context_ = &context;
    // Only the address is kept, so the line must outlive the command's use of it.
    parameters_ = &data;
    autoCompleteEvent = true;
    onComplete_ = std::move(handler);
    isPause = false;
    // Forgets the id without cancelling the tween.
    tweenId = 0;
    commandLine = context.currentLine;
    Initialize();
}

bool AbstractCommand::Execute(PlayMode mode) {
    playMode = mode;
    playSpeed = (mode == PlayMode::FORWARD || mode == PlayMode::REWIND)
                    ? NovelEngineSetting::autoAnimationRate
                    : 1.0f;
    PreExecute(mode);
    if (mode != PlayMode::REWIND) {
        // Asked for before the command runs, so an override can still read the state that the line
        // is about to change. Rewind play records nothing, or undoing would add new entries to
        // undo.
        if (std::optional<ScriptLine> undo = CreateRewindCommand()) {
            context_->history.Push(context_->currentLine, std::move(*undo));
        }
    }
    NovelManager::BeforeCommand(mode, *context_);
    switch (mode) {
        case PlayMode::NORMAL:
            CommandExecute();
            break;
        case PlayMode::AUTO:
            CommandAuto();
            break;
        case PlayMode::FORWARD:
        case PlayMode::REWIND:
            CommandForward(true);
            break;
        case PlayMode::SKIP:
            CommandForward(false);
            break;
    }
    PostExecute(mode);
    // Read after PostExecute, so a pause set during completion counts too.
    return isPause;
}

void AbstractCommand::InvokeCompleteEvent() {
    if (onComplete_) {
        onComplete_(this, Platform::EventArgs{});
    }
}

void AbstractCommand::PostExecute(PlayMode mode) {
    // A command that clears autoCompleteEvent must call InvokeCompleteEvent itself when it
    // finishes. Skip play raises no event here, and its loop moves on by Execute's return alone.
    if (mode != PlayMode::SKIP && autoCompleteEvent) {
        InvokeCompleteEvent();
    }
}

bool AbstractCommand::CommandCancel(bool force) {
    (void)force;
    isPause = true;
    return false;
}

void AbstractCommand::ThrowInvalidParameters() const {
    throw ScriptDataException("invalid parameters : " + JoinLine(parameters(), "\t"));
}

void AbstractCommand::RequireAtLeast(size_t count) const {
    if (parameters().size() < count) {
        ThrowInvalidParameters();
    }
}

void AbstractCommand::RequireExactly(size_t count) const {
    if (parameters().size() != count) {
        ThrowInvalidParameters();
    }
}

}  // namespace Quenbrook::NovelEngine
