// Running the game on the chosen backends.
#include "startup/GameRunner.h"

#include <memory>
#include <stdexcept>

#include "app/SceneManager.h"
#include "assets/PackagedArchives.h"
#include "engine/NovelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBackend.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/render/WindowMode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "startup/Bootstrap.h"
#include "startup/ChapterStart.h"
#include "startup/GameInstall.h"
#include "startup/PackagedCopy.h"

namespace Quenbrook {

namespace {

// The whole text must be the number. For "12a" std::stoi stops after two characters, and 2 differs
// from the length 3, so it is refused; "-3" is read completely and fails the sign test.
int ParseCount(const std::string& option, const std::string& value) {
    size_t used = 0;
    // The -1 catches empty text: std::stoi throws, `used` is 0 and equals the length 0, so the
    // negative count is what rejects it.
    int count = -1;
    try {
        count = std::stoi(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != value.size() || count < 0) {
        throw std::invalid_argument(option + ": expected a whole number, got \"" + value + "\"");
    }
    return count;
}

// Splits at the first lower-case "x": "960x540" gives "960" and "540". A missing side is empty
// text and fails in ParseCount, as does a second "x", since "540x2" is not a whole number.
void ParseSize(const std::string& value, GameOptions& options) {
    const size_t x = value.find('x');
    if (x == std::string::npos) {
        throw std::invalid_argument("--size: expected WIDTHxHEIGHT, got \"" + value + "\"");
    }
    options.width = ParseCount("--size", value.substr(0, x));
    options.height = ParseCount("--size", value.substr(x + 1));
    if (options.width == 0 || options.height == 0) {
        throw std::invalid_argument("--size: the size must not be 0");
    }
}

// The drawing target and input source of a run, kept together so they go in the right order.
struct Backends {
    // Members are destroyed in reverse order, so the input and the UI renderer go before the
    // target they were built on. The plain pointers own nothing; they keep access to the concrete
    // type, or to an input the caller owns.
    std::unique_ptr<Platform::Renderer> target;
    Platform::OffscreenRenderer* offscreen = nullptr;
    std::unique_ptr<Platform::UiRenderer> renderer;
    std::unique_ptr<Platform::InputBackend> input;
    Platform::ScriptedInputBackend* scripted = nullptr;
    Platform::InputBackend* inputSource = nullptr;  // what the frame loop reads: `input` or the caller's
};

// The design size of every screen; a window shows the stage letterboxed at any size.
constexpr int STAGE_WIDTH = 960;
constexpr int STAGE_HEIGHT = 540;

Backends MakeBackends(const GameOptions& options, const std::filesystem::path& content) {
    Backends backends;
    if (options.headless) {
        auto offscreen = std::make_unique<Platform::OffscreenRenderer>(options.width, options.height);
        // Taken before the move, which empties the local pointer. The object stays at its place on
        // the heap, so this address remains good for as long as the target lives.
        backends.offscreen = offscreen.get();
        backends.target = std::move(offscreen);
        if (options.scriptedInput) {
            auto scripted = std::make_unique<Platform::ScriptedInputBackend>();
            backends.scripted = scripted.get();
            backends.input = std::move(scripted);
        } else if (!options.input) {
            backends.input = std::make_unique<Platform::NullInputBackend>();
        }
        // An input given by the caller takes precedence, also over a scripted one made above. With
        // neither, the null backend is read, so the frame loop has a source in each case.
        backends.inputSource = options.input ? options.input : backends.input.get();
    } else {
        auto window =
            std::make_unique<Platform::SdlWindowRenderer>("Quenbrook", options.width, options.height);
        window->SetIcon(content / "icon" / "quenbrook.png");
        Platform::WindowMode::Restore(window->Window());
        window->Letterbox(STAGE_WIDTH, STAGE_HEIGHT);
        // The input is built from the window's handle, so it has to be made before the window is
        // moved into the target below. It gets both the window size and the stage size, since the
        // two may differ.
        auto input =
            std::make_unique<Platform::SdlInputBackend>(window->Window(), options.width, options.height);
        input->UseStageSize(STAGE_WIDTH, STAGE_HEIGHT);
        backends.input = std::move(input);
        backends.inputSource = backends.input.get();
        backends.target = std::move(window);
    }
    // The UI renderer is built on the heap object, not on the struct member, so returning the
    // struct by move does not disturb it.
    backends.renderer = std::make_unique<Platform::UiRenderer>(*backends.target);
    return backends;
}

// Tests for the manager first, so a frame before the scenario has started simply counts as showing
// no text. A box that is hidden or disabled does not count either, even when it still holds text.
bool MessageBoxShowsText() {
    if (!NovelEngine::NovelManager::Exists()) {
        return false;
    }
    const Platform::Text* box = NovelEngine::NovelManager::MessageBox();
    return box != nullptr && box->IsActiveAndEnabled() && !box->text.empty();
}

// A name that matches no scene, or a scene still being loaded, gives false, so the caller can ask
// again after each frame.
bool SceneLoaded(const std::string& name) {
    const Platform::Scene* scene = Platform::SceneLoader::GetSceneByName(name);
    return scene && scene->IsLoaded();
}

// Steps the engine until it quits or the first of the chosen stop conditions holds. The conditions
// are tested after a step, so at least one frame runs unless the engine is already quitting.
void StepUntilDone(Platform::Engine& engine, const GameOptions& options) {
    // Looked at as the frame is laid out, so the frame drawn next holds what was seen.
    bool textLaidOut = false;
    // The hook writes to a local variable by reference, so it must be removed before this function
    // returns. An id of 0 stands for no hook.
    const int hook = options.exitAfterFirstText
                         ? engine.AddPhaseHook(Platform::EnginePhase::Layout,
                                               [&textLaidOut] { textLaidOut = MessageBoxShowsText(); })
                         : 0;
    int frames = 0;
    while (!engine.IsQuitting()) {
        // Comparing with the count before the step tells whether this step drew a frame; the text
        // and scene conditions wait for one, so that the picture shows what they ask for.
        const int drawn = engine.FramesDrawn();
        engine.Step();
        ++frames;
        if (textLaidOut && engine.FramesDrawn() > drawn) {
            break;
        }
        if (!options.exitAfterScene.empty() && engine.FramesDrawn() > drawn &&
            SceneLoaded(options.exitAfterScene)) {
            break;
        }
        // Counts steps, whether they drew or not: with a limit of 3 the loop ends after the third
        // step.
        if (options.frames > 0 && frames >= options.frames) {
            break;
        }
        // Compares with the engine's own total of drawn frames, not with the number of steps
        // counted here.
        if (options.exitAfterDrawnFrames > 0 && engine.FramesDrawn() >= options.exitAfterDrawnFrames) {
            break;
        }
    }
    if (hook != 0) {
        engine.RemovePhaseHook(hook);
    }
}

// "content" beside the program, where the build puts it, or "share/quenbrook/content" beside its "bin",
// where an installation puts it.
std::filesystem::path DefaultContentFolder() {
    // The link leads to the program file itself, so the search does not depend on the working
    // directory. Where it cannot be read, the error code is set instead of an exception thrown,
    // and the empty path means that no folder was found.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path beside = executable.parent_path() / "content";
    // For a program at /usr/bin/quenbrook the two parent steps lead to /usr, giving
    // /usr/share/quenbrook/content.
    const std::filesystem::path installed =
        executable.parent_path().parent_path() / "share" / "quenbrook" / "content";
    for (const std::filesystem::path& content : {beside, installed}) {
        // A folder counts when it holds "packaged", so an unrelated folder called "content" is
        // passed over. The one beside the program is tried first and wins when both exist.
        if (std::filesystem::exists(content / "packaged")) {
            return content;
        }
    }
    return {};
}

// "C-S-N": three whole numbers joined by "-".
ChapterId ParseChapter(const std::string& value) {
    // For "3-12-4" the first "-" is at 1 and the second at 4, giving "3", "12" and, from 5 to the
    // end, "4".
    ChapterId chapter;
    int* fields[] = {&chapter.charId, &chapter.storyId, &chapter.scenarioId};
    size_t begin = 0;
    for (int i = 0; i < 3; ++i) {
        // The last field takes all the rest, so "1-2-3-4" hands "3-4" to ParseCount, which refuses
        // it. With a "-" too few, as in "3-12", the search fails and the error below is thrown.
        const size_t end = i < 2 ? value.find('-', begin) : value.size();
        if (end == std::string::npos) {
            throw std::invalid_argument("--chapter: expected CHARACTER-STORY-SCENARIO, got \"" + value +
                                        "\"");
        }
        *fields[i] = ParseCount("--chapter", value.substr(begin, end - begin));
        begin = end + 1;
    }
    return chapter;
}

}  // namespace

// Options are applied from left to right, so a repeated one overrides the earlier value. The
// clock, the scripted input and the caller's input have no option here and can be set only in
// code.
GameOptions ParseGameArguments(const std::vector<std::string>& args) {
    GameOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the following argument and moves the index past it, so the loop does not read it
        // as an option. It is taken whatever it looks like: "--scene --headless" asks for a scene
        // named "--headless". The reference `option` still names the current option afterwards.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(option + ": missing value");
            }
            return args[++i];
        };
        if (option == "--content") {
            options.content = value();
        } else if (option == "--scene") {
            options.scene = value();
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--frames") {
            options.frames = ParseCount(option, value());
        } else if (option == "--exit-after-first-frame") {
            options.exitAfterDrawnFrames = 1;
        } else if (option == "--exit-after-first-text") {
            options.exitAfterFirstText = true;
        } else if (option == "--exit-after-scene") {
            options.exitAfterScene = value();
        } else if (option == "--size") {
            ParseSize(value(), options);
        } else if (option == "--audio") {
            options.audio = value();
            if (options.audio != "sdl" && options.audio != "null") {
                throw std::invalid_argument("--audio: expected sdl or null, got \"" + options.audio + "\"");
            }
        } else if (option == "--chapter") {
            options.chapter = ParseChapter(value());
        } else if (option == "--line") {
            options.line = ParseCount(option, value());
        } else if (option == "--screenshot") {
            options.screenshot = value();
            // SavePng needs the offscreen renderer, so asking for a picture also switches the
            // window off.
            options.headless = true;
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    if (options.line != 0 && !options.chapter) {
        throw std::invalid_argument("--line: needs --chapter");
    }
    return options;
}

// ParseGameArguments rejects --help as unknown, so a caller that offers it has to look for it
// before parsing.
std::string GameUsage() {
    return "usage: quenbrook [options]\n"
           "  --content DIR             the content folder (default: \"content\" beside the program, or "
           "share/quenbrook/content of the installation)\n"
           "  --scene NAME              the first scene (default: Initialize)\n"
           "  --headless                draw offscreen, no window, no sound\n"
           "  --frames N                stop after N frames\n"
           "  --exit-after-first-frame  stop once the first frame is drawn\n"
           "  --exit-after-first-text   stop once a drawn frame shows the scenario's first text\n"
           "  --exit-after-scene NAME   stop once a frame is drawn with the scene NAME loaded\n"
           "  --size WxH                the window or picture size (default: 960x540)\n"
           "  --audio sdl|null          the sound output (default: sdl in a window, null headless)\n"
           "  --screenshot OUT.png      headless; write the last frame as PNG\n"
           "  --chapter C-S-N           open the scenario screen on character C, story S, scenario N\n"
           "  --line L                  with --chapter: start at script line L, as a saved game resumes\n";
}

// The engine is declared after the backends and so destroyed before them, because its options were
// given plain pointers to the input and the renderer. `shutDown` records that the engine's
// shutdown has already run.
struct GameSession::Parts {
    Backends backends;
    std::unique_ptr<Platform::Engine> engine;
    bool shutDown = false;
};

GameSession::GameSession(const GameOptions& options) : parts_(std::make_unique<Parts>()) {
    const std::filesystem::path content = options.content.empty() ? DefaultContentFolder() : options.content;
    // With no content folder found, the packaged data path is left as it was.
    if (!content.empty()) {
        Platform::Paths::SetPackagedDataPath(content / "packaged");
    }
    // An explicit choice wins, even in a headless run; otherwise headless means "null" and a
    // window means "sdl".
    const std::string audio = !options.audio.empty() ? options.audio : options.headless ? "null" : "sdl";
    Platform::AudioSystem::OpenDevice(audio);
    parts_->backends = MakeBackends(options, content);
    Platform::EngineOptions engineOptions;
    engineOptions.input = parts_->backends.inputSource;
    engineOptions.renderer = parts_->backends.renderer.get();
    engineOptions.clock = options.clock;
    parts_->engine = std::make_unique<Platform::Engine>(engineOptions);  // its frame advances the audio
    parts_->engine->Init();

    // Set before start-up runs, because the event object made there routes this engine's input.
    Bootstrap::engine = parts_->engine.get();
    // A constructor that throws does not get its destructor run, so the handler has to close the
    // session itself. The block begins once the engine exists, which Close relies on.
    try {
        InstallGame();
        // Start-up runs before the first scene is asked for, so that the scene manager's music rule finds the
        // audio manager ready; the scene entry's own call then does nothing.
        Bootstrap::Initialize();
        CopyMissingPackagedArchives(PackagedArchiveNames());
        if (options.chapter) {
            PrepareChapterStart(options, content);
        }
        // A chapter takes precedence over the scene option. PrepareChapterStart has already set
        // the chapter's numbers by now, so they are in place before the scenario screen is
        // requested.
        SceneManager::LoadScene(options.chapter ? "ScenarioMain" : options.scene, false,
                                Platform::LoadMode::Single);
    } catch (...) {
        Close();  // the objects that refer to the engine go before it
        throw;
    }
}

GameSession::~GameSession() {
    Close();
}

// Shuts the engine down while the backends still exist, then clears the global references before
// the engine is freed, so that Bootstrap is not left pointing at it. The audio device closes last,
// since the engine's frames advance the audio. Once the parts are gone, another call returns at
// once.
void GameSession::Close() {
    if (!parts_) {
        return;
    }
    if (!parts_->shutDown) {
        parts_->engine->Shutdown();
    }
    Bootstrap::engine = nullptr;
    Bootstrap::eventSystem.Reset();  // it goes with the scenes
    parts_.reset();
    Platform::AudioSystem::Close();
}

Platform::Engine& GameSession::Engine() {
    return *parts_->engine;
}

Platform::ScriptedInputBackend* GameSession::ScriptedInput() {
    return parts_->backends.scripted;
}

// Steps the full number of frames without asking whether the engine is quitting, unlike
// StepUntilDone.
void GameSession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        parts_->engine->Step();
    }
}

void GameSession::SavePng(const std::filesystem::path& path) {
    if (!parts_->backends.offscreen) {
        throw std::logic_error("only a headless run draws offscreen");
    }
    parts_->backends.offscreen->SavePng(path);
}

void GameSession::RunUntilQuit() {
    parts_->engine->RunUntilQuit();  // shuts the engine down on the way out
    // Keeps Close from shutting the engine down a second time. If the loop throws, the flag stays
    // false and Close does the shutdown.
    parts_->shutDown = true;
}

// A stop condition selects the stepped loop; without one the engine runs its own loop until
// quitting. The session closes on leaving this function, also by an exception, and the picture is
// therefore saved while it is still open.
int RunGame(const GameOptions& options) {
    GameSession session(options);
    if (options.frames > 0 || options.exitAfterDrawnFrames > 0 || options.exitAfterFirstText ||
        !options.exitAfterScene.empty()) {
        StepUntilDone(session.Engine(), options);
        if (!options.screenshot.empty()) {
            session.SavePng(options.screenshot);
        }
    } else {
        session.RunUntilQuit();
    }
    return 0;
}

}  // namespace Quenbrook
