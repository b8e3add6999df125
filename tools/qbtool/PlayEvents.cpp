// Printing the play tool's events.
#include "PlayEvents.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "PlayStrict.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandTag.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace QbTool {
namespace {

namespace NE = Quenbrook::NovelEngine;

// The indexes changed since the last event, in the order of their first change.
std::vector<float> changedLayers;
// True while a LayerLines object lives; otherwise Flush prints nothing.
bool followingLayers = false;

// Prints a prefix without a line end, so the event's own text must follow at once.
void PrintTime() {
    if (printTimes) {
        std::printf("%.6f ", Quenbrook::Platform::Time::unscaledTime);
    }
}

const char* ItemName(NE::LayerItem item) {
    switch (item) {
        case NE::LayerItem::NONE:
            return "NONE";
        case NE::LayerItem::ANY:
            return "ANY";
        case NE::LayerItem::BACKGROUND:
            return "BACKGROUND";
        case NE::LayerItem::CHARACTER:
            return "CHARACTER";
        case NE::LayerItem::CUTIN:
            return "CUTIN";
        case NE::LayerItem::SHEET:
            return "SHEET";
        case NE::LayerItem::TRANSITION:
            return "TRANSITION";
        case NE::LayerItem::STEEL:
            return "STEEL";
        case NE::LayerItem::WAIT:
            return "WAIT";
    }
    return "?";
}

// Each index is kept once: changes to 2, 3 and 2 again leave 2, 3.
void Changed(float index) {
    if (std::find(changedLayers.begin(), changedLayers.end(), index) == changedLayers.end()) {
        changedLayers.push_back(index);
    }
}

bool IsText(const std::string& keyword) {
    return keyword == NE::CommandTag::TEXT || keyword == NE::CommandTag::TEXT2;
}

}  // namespace

void Event(const char* format, ...) {
    // Pending layer changes happened before this event, so their lines come first. Flush prints
    // with printf itself; going through Event would call back into Flush.
    LayerLines::Flush();
    PrintTime();
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

LayerLines::LayerLines() {
    followingLayers = true;
    changedLayers.clear();
    // The handler only notes the indexes; what the layers hold is looked up at the next Flush.
    NE::LayerManager::onChange = [](NE::LayerManager::Change, float index, float fromIndex) {
        // Both ends of a move are noted, the source first, so the emptied layer is reported too.
        // When both are the same index, Changed keeps one.
        Changed(fromIndex);
        Changed(index);
    };
}

LayerLines::~LayerLines() {
    // Must come before the flag is cleared, or Flush would return without printing the last
    // changes.
    Flush();
    NE::LayerManager::onChange = nullptr;
    followingLayers = false;
}

void LayerLines::Flush() {
    if (!followingLayers || changedLayers.empty()) {
        return;
    }
    const std::vector<float> changed = std::move(changedLayers);
    // A moved-from vector has no promised contents, so clearing it makes sure the next changes
    // start from an empty list.
    changedLayers.clear();
    const bool registry = NE::LayerManager::Exists();
    // Shows the state at this moment: a layer changed three times since the last event gets one
    // line with its final content, and one that is now empty prints "NONE -".
    for (const float index : changed) {
        const bool held = registry && NE::LayerManager::Contains(index);
        const std::string data = held ? NE::LayerManager::GetData(index) : "";
        PrintTime();
        std::printf("layer %s %s %s\n", NE::LayerManager::IndexText(index).c_str(),
                    ItemName(held ? NE::LayerManager::GetItem(index) : NE::LayerItem::NONE),
                    data.empty() ? "-" : data.c_str());
    }
}

void EventPrinter::OnLineStart(int line, const NE::ScriptLine& command, NE::PlayMode) {
    // PlaySession::TakeSteps compares this count before and after a step to see whether play has
    // moved on.
    ++linesStarted_;
    Event("exec %d %s\n", line, command.empty() ? "" : command[0].c_str());
    // Checked after the exec event, so the line in question is already printed if the check stops
    // the run.
    if (strict_) {
        CheckStrict(command);
    }
}

void EventPrinter::OnLineFailed(int line, const NE::ScriptLine& command) {
    failed_.emplace(line, command);
}

void EventPrinter::OnPause(int line) {
    // The text goes out before the pause event, and the pause is then held for TakePause.
    PrintSay(line);
    Event("pause %d\n", line);
    pause_ = PlayPause{line};
}

// Like OnPause, but without a "pause" event in the output.
void EventPrinter::OnPauseInMode(int line, NE::PlayMode) {
    PrintSay(line);
    pause_ = PlayPause{line};
}

void EventPrinter::OnAutoSave(int line) {
    Event("autosave %d\n", line);
}

void EventPrinter::OnModeChange(NE::PlayMode mode, int line) {
    Event("mode %s %d\n", std::string(NE::PlayModeName(mode)).c_str(), line);
}

// Hands over a pause once: a second call returns nothing until another pause is recorded. A newer
// pause replaces one not yet taken.
std::optional<PlayPause> EventPrinter::TakePause() {
    std::optional<PlayPause> taken = pause_;
    pause_.reset();
    return taken;
}

// A text line pauses once it has finished typing: the box shows its whole text then.
void EventPrinter::PrintSay(int line) {
    const NE::AbstractCommand* command = NE::NovelManager::CurrentCommand();
    const Quenbrook::Platform::Text* box = NE::NovelManager::MessageBox();
    if (command == nullptr || box == nullptr || !IsText(command->Keyword())) {
        return;
    }
    const NE::ScriptLine& parameters = command->parameters();
    // The dash keeps the speaker's place in the output when none is given.
    const std::string speaker = parameters.size() > 1 && !parameters[1].empty() ? parameters[1] : "-";
    std::string shown;
    for (const char c : box->text) {
        // Line feeds are printed as a backslash and n, so that one say event stays on one output
        // line.
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    Event("say %d %s %s\n", line, speaker.c_str(), shown.c_str());
}

}  // namespace QbTool
