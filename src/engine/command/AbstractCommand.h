// The base of every script command: per-line set-up, validation, execution in a play mode, completion,
// cancellation and the line that undoes it.
#pragma once

#include <functional>
#include <optional>

#include "engine/PlayMode.h"
#include "engine/ScriptLine.h"
#include "platform/core/Event.h"

namespace Quenbrook::NovelEngine {

class Context;

using EventHandler = std::function<void(void* sender, const Platform::EventArgs& args)>;

class AbstractCommand {
  public:
    // Cancels the animations the command still runs (they are owned by it).
    virtual ~AbstractCommand();

    // The per-line reset made by the factory: takes the line, the context and the completion handler
    // (replacing the previous line's), clears isPause and tweenId, sets commandLine to the current line,
    // then calls the virtual Initialize(). Other fields keep their values until Validate sets them.
    void Initialize(Context& context, const ScriptLine& data, EventHandler handler);
    // Runs the line in `mode`: pushes the undo line (except in rewind play), empties the message box,
    // lets the name plate follow the line, dispatches by mode and finishes with PostExecute.
    // Returns isPause.
    bool Execute(PlayMode mode);
    // Raises the completion event with this command as sender, if a handler is set.
    void InvokeCompleteEvent();

    virtual void Initialize() {}
    // Checks and converts the parameters; raises a script-data error on bad input.
    virtual void Validate() {}
    virtual void CommandExecute() = 0;
    virtual void CommandAuto() { CommandExecute(); }
    // Forward and rewind play (screenUpdate true) or skip play (false: nothing is animated or shown).
    virtual void CommandForward(bool screenUpdate) { (void)screenUpdate; }
    // Not called by Execute: rewind runs CommandForward(true) on the undo line.
    virtual void CommandRewind(bool screenUpdate) { (void)screenUpdate; }
    virtual void PreExecute(PlayMode mode) { (void)mode; }
    // Signals completion when the mode is not SKIP and autoCompleteEvent is set.
    virtual void PostExecute(PlayMode mode);
    // A tap while the command runs (force false) or the interpreter's stop (force true). The base makes
    // the interpreter wait for another tap once the command finishes. The result is not used.
    virtual bool CommandCancel(bool force);
    // The script line that undoes this one (without the line number), or none. The base replays the
    // line itself. A command may push its own entries onto the history and return none instead.
    virtual std::optional<ScriptLine> CreateRewindCommand() { return parameters(); }

    const ScriptLine& parameters() const { return *parameters_; }
    // Element 0 of the line; empty for an empty line.
    const std::string& Keyword() const;
    Context& context() const { return *context_; }

    int commandLine = 0;
    PlayMode playMode = PlayMode::NORMAL;
    bool autoCompleteEvent = true;
    bool isPause = false;
    int tweenId = 0;
    float playSpeed = 1;

  protected:
    // Raises "invalid parameters : " + the elements joined by tabs.
    [[noreturn]] void ThrowInvalidParameters() const;
    // Raises the invalid-parameters error unless the line has at least / exactly `count` elements.
    void RequireAtLeast(size_t count) const;
    void RequireExactly(size_t count) const;

  private:
    const ScriptLine* parameters_ = nullptr;
    Context* context_ = nullptr;
    EventHandler onComplete_;
};

}  // namespace Quenbrook::NovelEngine
