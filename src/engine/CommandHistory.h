// The undo history: a stack of (line number, script line that undoes or replays that line).
#pragma once

#include <vector>

#include "engine/ScriptLine.h"

namespace Quenbrook::NovelEngine {

class CommandHistory {
  public:
    // One entry as the interpreter keeps it; the array form puts the line number's text first.
    struct Entry {
        int line = 0;
        ScriptLine command;
    };

    void Push(int line, ScriptLine command);
    // The top entry as a string array: the line number in decimal, then the undo line's elements.
    // Pop and Peek on an empty history raise a general error.
    ScriptLine Pop();
    ScriptLine Peek() const;
    // The top entry without building the array form (the interpreter's rewind step).
    Entry PopEntry();
    const Entry& PeekEntry() const;
    // All entries in array form, newest first (the backlog builds its list from this).
    std::vector<ScriptLine> ToArray() const;
    // Writes "dump command history stack" and one line per entry to the debug log.
    void Dump() const;

    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // Drops the newest entries until `count` remain (undoing the pushes of a failed line).
    void Truncate(size_t count) {
        if (count < entries_.size()) {
            entries_.resize(count);
        }
    }

  private:
    static ScriptLine ToLine(const Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace Quenbrook::NovelEngine
