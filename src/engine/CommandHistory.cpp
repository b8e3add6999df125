// The undo history's stack operations and its array form.
#include "engine/CommandHistory.h"

#include <string>

#include "engine/NovelException.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine {

// Keeps undo entries in a vector whose back is the top of the stack. PopEntry and PeekEntry hold
// the check for an empty history; Pop and Peek go through them and convert the result with ToLine,
// as ToArray and Dump do for the whole stack.
void CommandHistory::Push(int line, ScriptLine command) {
    entries_.push_back(Entry{line, std::move(command)});
}

ScriptLine CommandHistory::Pop() {
    return ToLine(PopEntry());
}

ScriptLine CommandHistory::Peek() const {
    return ToLine(PeekEntry());
}

CommandHistory::Entry CommandHistory::PopEntry() {
    if (entries_.empty()) {
        throw GeneralException("command history is empty");
    }
    // Moved out before pop_back destroys the element.
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    return entry;
}

// The reference points into the vector, so a later push, pop, truncate or clear can invalidate it.
const CommandHistory::Entry& CommandHistory::PeekEntry() const {
    if (entries_.empty()) {
        throw GeneralException("command history is empty");
    }
    return entries_.back();
}

std::vector<ScriptLine> CommandHistory::ToArray() const {
    std::vector<ScriptLine> result;
    result.reserve(entries_.size());
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        result.push_back(ToLine(*it));
    }
    return result;
}

void CommandHistory::Dump() const {
    std::string text = "dump command history stack";
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        text += "\n  " + JoinLine(ToLine(*it), " ");
    }
    Platform::Log::Info(text);
}

ScriptLine CommandHistory::ToLine(const Entry& entry) {
    ScriptLine line;
    line.reserve(entry.command.size() + 1);
    line.push_back(std::to_string(entry.line));
    line.insert(line.end(), entry.command.begin(), entry.command.end());
    return line;
}

}  // namespace Quenbrook::NovelEngine
