// The save and load screen on the built demo content, headless at 960 x 540, with every slot holding a
// played record of about 50 KB: a save from the tap on "Yes" to the end of the rebuilt screen's first drawn
// frame, and a load from the tap on a slot to the first drawn frame of its line on the scenario screen.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "app/Dialog.h"
#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "app/SceneObjectUtil.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/NovelManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/menu/saveload/SaveLoadView.h"

namespace {

using namespace Quenbrook;
using namespace Quenbrook::Bench;
using NovelEngine::NovelManager;
using NovelEngine::UserDataManager;
using NovelEngine::Data::GameData;

constexpr int RESUME_LINE = 6;  // Kai's chapter: a text line after the background and Kai are shown

// Six characters with two stories of ten chapters each, mostly read, like a long-played slot.
void Played(GameData& game) {
    for (int charId = 0; charId <= 5; ++charId) {
        auto& character = game.character.GetOrAdd(
            charId, [charId] { return NovelEngine::Data::CharacterSlotData(charId); });
        for (int storyId = 1; storyId <= 2; ++storyId) {
            auto& story = character.Story(storyId);
            for (int scenarioId = 1; scenarioId <= 10; ++scenarioId) {
                auto& scenario = story.Scenario(scenarioId);
                scenario.status = NovelEngine::Data::ScenarioProgress::COMPLETE;
                for (int line = 0; line < 175; line += 1 + line % 2) {
                    scenario.AddReadLine(line);
                }
            }
        }
    }
}

// The game on an empty persistent-data folder, with the played record in every slot.
class Game {
  public:
    explicit Game(bool overChapter) : game_(Options(overChapter)) {
        UserData::global.userName = "Sakura";
        UserData::global.mainLanguage = UserData::global.currentLanguage =
            static_cast<int>(LanguageCode::English);
        Played(UserData::game);
        for (int slot = 1; slot <= UserDataManager::saveSlot; ++slot) {
            GameData game = UserData::game;
            game.latestCharId = 2;
            game.Character(2).storyId = 1;
            game.Character(2).scenarioId = 1;
            game.Character(2).line = RESUME_LINE;
            UserDataManager::SaveGame(slot, game);
        }
        Frame();
        Frame();
    }

    Clock::duration Frame() { return game_.Frame(); }
    int FramesDrawn() { return game_.FramesDrawn(); }
    // Until the chapter waits at a text line.
    bool UntilWaiting(int line = -1) {
        for (int i = 0; i < 1200; ++i) {
            const NovelEngine::AbstractCommand* command =
                NovelManager::Exists() ? NovelManager::CurrentCommand() : nullptr;
            if (NovelManager::Exists() && NovelManager::GetContext() && command && command->isPause &&
                NovelManager::GetCommandState() == NovelManager::CommandState::IDLE &&
                (line < 0 || command->commandLine == line)) {
                return true;
            }
            Frame();
        }
        return false;
    }

  private:
    // Over chapter 1-1-1 on the scenario screen, or from the first scene.
    static GameOptions Options(bool overChapter) {
        GameOptions options;
        if (overChapter) {
            options.chapter = ChapterId{1, 1, 1};
            options.scene = "ScenarioMain";
        }
        return options;
    }

    PersistentDataFolder data_{"qb_bench_saveload"};  // before the game: start-up reads it
    SteppedGame game_;
};

SaveLoadView* Screen() {
    SceneMain* main = SceneManager::GetSceneMain("SaveLoad");
    return main ? dynamic_cast<SaveLoadView*>(main->view) : nullptr;
}

void Press(Platform::GameObject* object) {
    object->GetComponent<Platform::Button>()->Press();
}

Platform::GameObject* SlotButton(int slot) {
    Platform::Scene* scene = Platform::SceneLoader::GetSceneByName("SaveLoad");
    return SceneObjectUtil::Find(*scene, slot == 10 ? "save10" : "save0" + std::to_string(slot));
}

// Opens the screen without the fade and steps until it is built.
bool OpenScreen(Game& game, int mode, bool over) {
    SaveLoadModel::mode = mode;
    SaveLoadModel::fromHome = !over;
    SaveLoadModel::context = mode == SaveLoadModel::modeSave ? NovelManager::GetContext() : nullptr;
    SceneManager::LoadScene("SaveLoad", false, over ? LoadMode::Additive : LoadMode::Single);
    for (int i = 0; i < 5; ++i) {
        game.Frame();
    }
    return Screen() != nullptr;
}

// Over the chapter: each iteration taps slot 3, then "Yes"; timed from "Yes" to the end of the first
// drawn frame after the rebuild (the write to the device included).
void BM_SaveToRebuiltFrame(benchmark::State& state) {
    Game game(true);
    if (!game.UntilWaiting() || !OpenScreen(game, SaveLoadModel::modeSave, true)) {
        state.SkipWithError("the screen did not open over the chapter");
        return;
    }
    const std::string yes = Localization::GetText(LocalizeText::ID_YES, LanguageCode::English);
    for (auto _ : state) {
        Press(SlotButton(3));
        game.Frame();
        UI::Dialog* dialog = Screen()->OpenDialog();
        Platform::GameObject* yesButton = nullptr;
        for (const auto& button : dialog->button) {
            if (button.Get()->Find("Text")->GetComponent<Platform::Text>()->text.str() == yes) {
                yesButton = button.Get();
            }
        }
        const int drawn = game.FramesDrawn();
        const auto tap = Clock::now();
        Press(yesButton);
        game.Frame();
        if (game.FramesDrawn() == drawn || Screen()->OpenDialog() != nullptr) {
            state.SkipWithError("the save did not rebuild the screen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tap).count());
    }
}
BENCHMARK(BM_SaveToRebuiltFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// From the home screen's place: each iteration opens the screen (not timed), taps slot 1 and runs until
// the scenario screen has drawn the first frame of the saved line. The frames of the fade to black before
// the scene load are left out of the time; the frames of the fade back are kept in it (the chapter is
// built and restored while they run), and their drawing cost is given as a counter.
void BM_LoadToFirstFrameOfLine(benchmark::State& state) {
    Game game(false);
    bool loaded = false;
    Platform::SceneLoader::sceneLoaded.Subscribe([&loaded](void*, const Platform::SceneEventArgs& args) {
        if (args.scene && args.scene->name() == "ScenarioMain") {
            loaded = true;
        }
    });
    double fadeInFrame = 0;
    int framesAfterLoad = 0;
    for (auto _ : state) {
        if (!OpenScreen(game, SaveLoadModel::modeLoad, false)) {
            state.SkipWithError("the screen did not open");
            return;
        }
        loaded = false;
        auto start = Clock::now();
        Press(SlotButton(1));
        Clock::duration total = Clock::now() - start;
        double fadeIn = 0;
        int fadeInFrames = 0;
        framesAfterLoad = 0;
        for (int i = 0; i < 600; ++i) {
            const int drawn = game.FramesDrawn();
            const Clock::duration frame = game.Frame();
            if (!loaded) {
                fadeIn += Milliseconds(frame);
                ++fadeInFrames;
                continue;
            }
            total += frame;
            ++framesAfterLoad;
            const NovelEngine::AbstractCommand* command =
                NovelManager::Exists() ? NovelManager::CurrentCommand() : nullptr;
            if (command && command->commandLine == RESUME_LINE && command->isPause &&
                game.FramesDrawn() > drawn) {
                break;
            }
        }
        fadeInFrame = fadeInFrames ? fadeIn / fadeInFrames : 0;
        state.SetIterationTime(std::chrono::duration<double>(total).count());
    }
    state.counters["frames_after_load"] = framesAfterLoad;
    state.counters["fade_frame_ms"] = fadeInFrame;
}
BENCHMARK(BM_LoadToFirstFrameOfLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
