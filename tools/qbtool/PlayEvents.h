// The transcript of "qbtool play": one line per event on standard output.
//
//   exec <line> <keyword>            a line's command starts (in rewind play the undo line)
//   layer <index> <item> <record>    a layer was made, replaced, moved or removed: what the index holds
//                                    now (NONE - once it is empty), its record's elements joined by
//                                    tabs, or - for none; one line per changed index before the next event
//   menu <branchId> <label>/<label>  a branch menu shows
//   say <line> <speaker or -> <text> a text line is shown in full (line feeds as \n)
//   autosave <line>, pause <line>    normal play waits for the player
//   mode <MODE> <line>               the play mode changed; play stands at the line
//   restore <line>                   the screen was rebuilt after a skip
//   do <line> <action>[: refused, <why>]   a --do carried out at the pause at the line
//   shot <line> <file>               a --shot written
//   choose <branchId> <option>, no choice left for menu <branchId>, complete
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/NovelObserver.h"

namespace QbTool {

// Prints an event line, after the frame clock when `printTimes` is set, and after the layer lines due.
[[gnu::format(printf, 1, 2)]] void Event(const char* format, ...);
inline bool printTimes = false;

// Follows the layer registry: each changed index is printed once before the next event, as it is then.
class LayerLines {
  public:
    LayerLines();
    ~LayerLines();
    LayerLines(const LayerLines&) = delete;
    LayerLines& operator=(const LayerLines&) = delete;

    // Prints the pending lines (Event calls it).
    static void Flush();
};

// A pause at a line, as the driver takes it: every pause in normal play and in forward, rewind and auto.
struct PlayPause {
    int line = 0;
};

class EventPrinter : public Quenbrook::NovelEngine::NovelObserver {
  public:
    // `strict`: each line is checked before its command runs (see PlayStrict).
    explicit EventPrinter(bool strict) : strict_(strict) {}

    void OnLineStart(int line, const Quenbrook::NovelEngine::ScriptLine& command,
                     Quenbrook::NovelEngine::PlayMode mode) override;
    void OnLineFailed(int line, const Quenbrook::NovelEngine::ScriptLine& command) override;
    void OnPause(int line) override;
    void OnPauseInMode(int line, Quenbrook::NovelEngine::PlayMode mode) override;
    void OnAutoSave(int line) override;
    void OnModeChange(Quenbrook::NovelEngine::PlayMode mode, int line) override;

    // "say" for the text line paused at `line`, if the paused command is one.
    static void PrintSay(int line);

    // The pause not yet taken by the driver, if any; taking it clears it.
    std::optional<PlayPause> TakePause();
    // Lines started so far: a step that starts none leaves play at its pause.
    unsigned long LinesStarted() const { return linesStarted_; }
    // The innermost line that failed last, for errors that do not carry their place.
    const std::optional<std::pair<int, Quenbrook::NovelEngine::ScriptLine>>& FailedLine() const {
        return failed_;
    }

  private:
    bool strict_;
    std::optional<PlayPause> pause_;
    unsigned long linesStarted_ = 0;
    std::optional<std::pair<int, Quenbrook::NovelEngine::ScriptLine>> failed_;
};

}  // namespace QbTool
