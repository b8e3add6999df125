// One run of "qbtool play": the interpreter on the play screen, driven as a player would: frames while a
// line runs or a mode plays by itself, a tap at each pause in normal play, the choices at menus, and the
// --do and --shot steps at their pauses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayEvents.h"
#include "PlayFrames.h"
#include "PlayOptions.h"
#include "PlayScreen.h"
#include "engine/NovelManagerArgs.h"

namespace QbTool {

class PlaySession {
  public:
    // The game's start-up must have run. Loads the script (a chapter of the content or a file).
    explicit PlaySession(PlayOptions& options);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Plays from the start line to the end. Exit status: 0 at the end with every step done, 1 when a step
    // was never carried out (printed on standard error), 3 at a menu with no choice left. Errors of the
    // script leave as exceptions, with their place (see Describe).
    int Run();

    // The error as the tool prints it: "file:line: message" and the line's text, also for errors that do
    // not carry their place but came out of a line.
    std::string Describe(const std::exception& error) const;

  private:
    struct Menu {
        std::string branchId;
        std::vector<std::string> labels;
    };

    Quenbrook::NovelEngine::NovelManagerArgs MakeArgs();
    // The scenario screen's start at a line: the frame shown, every animation ended, a fresh start of
    // the interpreter, then at a line other than 0 the silent run to it and the restore; then play.
    void PlayAtLine(int line);
    // Returns false at a menu with no choice left.
    bool Choose();
    // Frames while a mode plays by itself; says so when nothing is left that would move it on.
    void StepMode();
    void TakeSteps(const PlayPause& pause);
    void Perform(const PlayStep& step, const PlayPause& pause);
    // Why the scenario screen would ignore the action now, or empty when it would take it.
    std::string Refusal(const PlayStep& step) const;
    void Act(const PlayStep& step);
    // The lines the backlog lists now: the text lines of the undo history, oldest first, once each.
    std::vector<int> BacklogLines() const;
    // The steps never carried out, on standard error; true when there were none.
    bool ReportLeftSteps() const;

    PlayOptions& options_;
    EventPrinter printer_;
    LayerLines layerLines_;
    PlayFrames frames_;
    PlayScreen screen_;
    std::shared_ptr<Quenbrook::NovelEngine::ScriptData> script_;
    std::shared_ptr<Quenbrook::NovelEngine::ScriptSource> source_;
    std::optional<Menu> menu_;
    bool complete_ = false;
    std::vector<bool> done_;  // per step of options_.steps
};

}  // namespace QbTool
