// The scenario interpreter: runs a script line by line in a play mode, keeps the undo history, pauses
// for the player and writes the automatic save at every pause.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/LanguageCode.h"
#include "app/object/SingletonComponent.h"
#include "engine/Context.h"
#include "engine/NovelManagerArgs.h"
#include "engine/PlayMode.h"
#include "engine/command/AbstractCommand.h"
#include "engine/command/CommandFactory.h"
#include "platform/core/Routine.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Quenbrook::Platform

namespace Quenbrook::NovelEngine::Data {
class GameData;
}

namespace Quenbrook::NovelEngine {

class NovelObserver;

struct PreloadCompleteEventArgs {
    std::shared_ptr<const ScriptData> data;  // the script that was preloaded
};

// A component singleton on the scene object "NovelManager(singleton)", created on first use and kept
// across scene loads; every operation is static and reaches it. Main thread only; command completions
// re-enter the interpreter on the same stack.
class NovelManager : public Object::SingletonComponent<NovelManager> {
  public:
    enum class CommandState : int32_t { IDLE = 1, PAUSE = 2, EXECUTE = 3 };
    using PreloadCompleteHandler = std::function<void(void* sender, const PreloadCompleteEventArgs&)>;

    static constexpr int RESOURCE_THRESHOLD = 10;
    // Lines run one after another without a pause before play goes on in the next frame, so a script
    // that loops without pausing cannot hold the frame forever.
    static constexpr int MAX_LINES_PER_FRAME = 100'000;

    using Singleton = Object::SingletonComponent<NovelManager>;
    using Singleton::Destroy;
    // Destroys the instance at once: its command objects, context, routines and animations go with it.
    static void Destroy();

    // Starts a scenario: loads the automatic save, shares the read lines and branch choices of the
    // scenario between it and the live game data, creates the context and takes over the callbacks.
    static void Initialize(const NovelManagerArgs& args);
    // Clears the screen: weather off, frame, menus and name screen hidden, name plate blank, audio stopped.
    static void InitializeObjects();
    static void Play();
    // A tap, the wait routine or a mode start: runs the next line. True when that line did not pause.
    static bool DoNext();
    static void Stop();
    static void Release();
    // A routine that collects the music and effect ids of the script and loads one per frame.
    static Platform::Routine Preload(std::shared_ptr<const ScriptData> script,
                                     PreloadCompleteHandler handler);
    // Brings the music and looping effects in line with the recorded state after fast play.
    static void RestoreAutoPlay();
    static void StopAutoPlay();
    // The player's choice of option `selectId` (from 1) at a branch menu, whose label is `label`.
    static void SelectBranchMenu(const std::string& branchId, int selectId, const std::string& label);

    // The mode starts and the silent run to a line.
    static bool ValidateAutoPlay();
    static void ForwardStart();
    static void RewindStart();
    static void AutoStart();
    static void AutoStop();
    static void Skip(int line);
    // Puts sound, weather and the interface frame back from the recorded state after a skip.
    static void Restore();

    // Redraws the message box and the name plate in `lang` (see Text::TextDisplay::ChangeLanguage).
    static void ChangeLanguage(LanguageCode lang);

    // Before every command: the message box is emptied and the name plate follows the line.
    static void BeforeCommand(PlayMode mode, Context& context);
    // The name plate's decision before each command; installed by the text display.
    static inline std::function<void(PlayMode, Context&)> namePlateEffect;
    // The parts of Restore that belong to the layers and to the text display: the pictures rebuilt from
    // the layer records, and the message box redrawn in the current language. Empty: nothing.
    static inline std::function<void(NovelManager&)> restoreLayers;
    static inline std::function<void(NovelManager&)> changeLanguage;
    // Unloads the picture loaders and removes the layers when the scenario screen is left.
    static inline std::function<void()> releaseLayers;
    // Receives the interpreter's events (line starts, pauses, autosaves); null for none.
    static inline NovelObserver* observer = nullptr;

    static Context* GetContext();
    static PlayMode GetPlayMode();
    static CommandState GetCommandState();
    static AbstractCommand* CurrentCommand();
    // The screen's controls, or null once they are destroyed; valid for the current call only.
    static Platform::Text* NamePlate();
    static Platform::Text* MessageBox();
    static Platform::GameObject* NameBackground();
    static Platform::Image* NameImage();
    static Platform::GameObject* ScenarioMask();
    static Data::GameData* MasterSaveData();
    static CommandObjects& CommandObjectStore();

    // Instance operations.
    // The line step: a tap while a line runs goes to its command; otherwise the current line runs, and so
    // do the lines after it while each completes at once without pausing, one after another in a loop (at
    // most MAX_LINES_PER_FRAME of them; the rest go on in the next frame).
    void CommandExecute();
    // Every command's completion: moves the line, then runs the next one (through the line step's loop
    // when the completed line is still on the stack) or applies the pause rules of the play mode.
    void OnCommandComplete(void* sender, const Platform::EventArgs& args);
    void Complete();
    void Wait(float seconds, std::function<void()> action);
    // Runs `step`, come from the frame loop (a timer, a routine or an animation's end): a failure goes to
    // the screen's error hook, as nothing up the stack could catch it. Within a line, or without a
    // hook, the failure passes on.
    void FromFrameLoop(const std::function<void()>& step);
    void Log(const std::string& message) const;

    std::function<void(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&)>
        ShowBranchMenu;
    std::function<void()> HideBranchMenu;
    std::function<void(bool)> ShowUIFrame;
    std::function<void()> ShowNameScreen;
    std::function<void()> HideNameScreen;
    std::function<bool(const std::vector<std::string>&)> CheckNameValidate;
    std::map<std::string, RestoreRoutine> RestoreMethod;
    bool logging = false;
    int resourceCounter = 0;

    NovelManager();
    ~NovelManager();
    NovelManager(const NovelManager&) = delete;
    NovelManager& operator=(const NovelManager&) = delete;

  protected:
    void OnSingletonDestroy() override;

  private:
    void InitializeSaves(const NovelManagerArgs& args);
    // Ends the timers and animations of the scenario run before: their completions would otherwise run
    // lines of the new scenario, or reach a context that no longer exists.
    void EndPreviousRun();
    void TakeOverArgs(const NovelManagerArgs& args);
    void TakeOverControls();
    // A line picked by the line step, with what puts the state back should it fail.
    struct LineRun {
        const ScriptLine* line = nullptr;
        int lineBefore = 0;
        std::optional<CommandHistory::Entry> popped;  // the undo entry taken in rewind play
    };
    bool PickLine(LineRun& run);
    void RunLines(LineRun& run);
    bool TakeAdvance(LineRun& run, int linesRun);
    bool PrepareNext();
    void RunLine(const ScriptLine& line);
    template <class Error>
    [[noreturn]] void FailLine(LineRun& run, size_t historyBefore, const Error& error);
    void Recover(LineRun& run, size_t historyBefore);
    void PauseRunawayPlay();
    void MoveLine(AbstractCommand& completed);
    bool FirstLinesLeftToUndo(const AbstractCommand& completed) const;
    void StopRewindAtStart(const char* where);
    void OnPause(AbstractCommand& paused);
    void WriteAutoSave(const AbstractCommand& paused);
    void RaiseStopAutoPlay();
    // Every change of the play mode goes through here, so the observer hears of each one.
    void SetPlayMode(PlayMode mode);
    static bool IsTextKeyword(const std::string& keyword);

    std::unique_ptr<Context> context_;
    std::shared_ptr<const ScriptSource> source_;
    PlayMode playMode_ = PlayMode::NORMAL;
    EventHandler onComplete_;
    EventHandler onStopAutoPlay_;
    std::function<void(const std::exception&)> onError_;
    CommandState commandState_ = CommandState::IDLE;
    AbstractCommand* currentCommand_ = nullptr;
    Platform::Ref<Platform::Text> namePlate_;
    Platform::Ref<Platform::Text> messageBox_;
    Platform::Ref<Platform::GameObject> nameBackground_;
    Platform::Ref<Platform::Image> nameImage_;
    Platform::Ref<Platform::GameObject> scenarioMask_;
    CommandObjects commandObjects_;
    ScriptLine rewindLine_;  // the undo line being run in rewind play
    int executeDepth_ = 0;   // lines on the stack (a line may start the line step again)
    bool failureHandled_ = false;
    // Completions without a pause that arrived while their line was on the stack: the line step's loop
    // runs the next line once that line has returned, so the stack does not grow line by line.
    int pendingAdvances_ = 0;
    // A run stopped at the limit goes on in the next frame, unless a tap went on first (0: none).
    uint64_t scheduledResume_ = 0;
    uint64_t resumeSerial_ = 0;
    bool runawayLogged_ = false;
    EventHandler completeHandler_ = [this](void* sender, const Platform::EventArgs& args) {
        OnCommandComplete(sender, args);
    };

    // The automatic save outlives the instance, as a static of the interpreter.
    static std::unique_ptr<Data::GameData>& MasterSaveDataSlot();
};

}  // namespace Quenbrook::NovelEngine
