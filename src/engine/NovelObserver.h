// A listener to the interpreter's events, for the playthrough tool and for transcripts in tests.
#pragma once

#include "engine/PlayMode.h"
#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {

class NovelObserver {
  public:
    virtual ~NovelObserver() = default;
    // A line's command is about to run (every mode; in rewind play the undo line).
    virtual void OnLineStart(int line, const ScriptLine& command, PlayMode mode) {
        (void)line, (void)command, (void)mode;
    }
    // Normal play stopped to wait for the player at this command line.
    virtual void OnPause(int line) { (void)line; }
    // The automatic save was written, recording this line.
    virtual void OnAutoSave(int line) { (void)line; }
};

}  // namespace Quenbrook::NovelEngine
