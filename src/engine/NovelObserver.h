// A listener to the interpreter's events, for the playthrough tool and for transcripts in tests.
#pragma once

#include "engine/PlayMode.h"
#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {

class NovelObserver {
  public:
    virtual ~NovelObserver() = default;
    // A line's command is about to run (every mode; in rewind play the undo line). It is called inside the
    // line's guard: an error raised here fails the line as the command's own errors do.
    virtual void OnLineStart(int line, const ScriptLine& command, PlayMode mode) {
        (void)line, (void)command, (void)mode;
    }
    // A line failed (its own error or one raised from inside it); the error then leaves the interpreter.
    // Script-data and general errors carry the place themselves; this tells it for every kind.
    virtual void OnLineFailed(int line, const ScriptLine& command) { (void)line, (void)command; }
    // Normal play stopped to wait for the player at this command line.
    virtual void OnPause(int line) { (void)line; }
    // A command paused in forward, rewind or auto play (`mode` is the mode it paused in): after a text line
    // play goes on by itself after the mode's wait; any other pause ends forward and auto play, and leaves
    // rewind play waiting for the player's stop.
    virtual void OnPauseInMode(int line, PlayMode mode) { (void)line, (void)mode; }
    // The automatic save was written, recording this line.
    virtual void OnAutoSave(int line) { (void)line; }
    // The play mode changed; `line` is the current line once the change is made.
    virtual void OnModeChange(PlayMode mode, int line) { (void)mode, (void)line; }
};

}  // namespace Quenbrook::NovelEngine
