// Runs the game: backends chosen from the options, the first scene loaded, frames stepped until quitting.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quenbrook {

namespace Platform {
class Clock;
class Engine;
class InputBackend;
class ScriptedInputBackend;
}  // namespace Platform

// A chapter: character, story and scenario numbers.
struct ChapterId {
    int charId = 0;
    int storyId = 0;
    int scenarioId = 0;
};

struct GameOptions {
    std::filesystem::path content;     // the build's content folder (holds "packaged"); empty: the default
    std::string scene = "Initialize";  // the first scene
    bool headless = false;             // offscreen drawing, no window, no input, silent audio
    int frames = 0;                    // > 0: stop after this many frames
    int exitAfterDrawnFrames = 0;      // > 0: stop once this many frames were drawn
    bool exitAfterFirstText = false;   // stop once a drawn frame shows text in the scenario's message box
    std::string exitAfterScene;        // not empty: stop once a frame was drawn with this scene loaded
    int width = 960;
    int height = 540;
    std::filesystem::path screenshot;  // headless: the last frame is written here as PNG
    std::string audio;  // "sdl" or "null"; empty: "null" headless, else "sdl" (null without a device)
    Platform::Clock* clock =
        nullptr;  // the frame loop's real time (tests step a manual one); null: the system's
    // Opens the scenario screen on this chapter instead of `scene`, at `line` (> 0: through the
    // silent run to the line and the restore of the screen, as a saved game resumes).
    std::optional<ChapterId> chapter;
    int line = 0;
    bool scriptedInput = false;  // headless: input comes from ScriptedInput() instead of nowhere
    // Headless runs: where touches and keys come from (tests script them; the caller owns it); null: none.
    Platform::InputBackend* input = nullptr;
};

// Reads the command line (without the program name). Throws std::invalid_argument naming the bad option.
GameOptions ParseGameArguments(const std::vector<std::string>& args);
// The options, one per line, for --help.
std::string GameUsage();

// One run of the game: the backends, the frame loop, start-up and the first scene requested. Tests and
// tools step it frame by frame; RunGame runs it to the end.
class GameSession {
  public:
    explicit GameSession(const GameOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Platform::Engine& Engine();
    // The queue a headless run with `scriptedInput` reads its input from; null otherwise.
    Platform::ScriptedInputBackend* ScriptedInput();
    void Step(int frames = 1);
    // Headless runs: the last drawn frame as PNG; throws std::logic_error for a window run.
    void SavePng(const std::filesystem::path& path);
    // Runs the frame loop until quitting is requested.
    void RunUntilQuit();

  private:
    void Close();
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Runs until the window is closed, the game quits or the frame limit is reached; returns the exit code.
// Errors that stop the start (a missing or bad scene file, no font) propagate as exceptions.
int RunGame(const GameOptions& options);

}  // namespace Quenbrook
