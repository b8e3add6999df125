// The home screen in the real scene: every button's way out by scene name, the prologue and missing-screen
// dialogs, the continue rule, and the greeting by character and time of day with its fallbacks.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "screens/menu/home/HomeController.h"
#include "screens/menu/home/HomeText.h"
#include "screens/menu/home/HomeView.h"
#include "screens/menu/home/HubTestSupport.h"
#include "support/PackagedWithout.h"

namespace Quenbrook::Testing {
namespace {

// Each test loads Home as the single scene, acts on it by taps or by calling the view's InitView
// again, then reads the result from the scene's objects, the static screen models and the
// collected log. The greeting depends on shared global state: Math::randomValue for the character,
// Application::debugDateTime for the hour, UserData::global for the message's language and the
// player's name. That state has to be in place before ShowHome or the next InitView, because the
// greeting is chosen there. HubTest's TearDown resets the drawn value, the clock, the tables and
// the models, so a test may leave those changed.
class HomeScreenTest : public HubTest {
  protected:
    void ShowHome() { Show("Home"); }
    void TapHome(const std::string& button) { Tap("Home", "MainCanvas/" + button); }
    static HomeView& View() { return ViewOf<HomeView>("Home"); }
    // The dialogs that Home opens hang on this route. The reference belongs to the controller of
    // the loaded scene, so it is fetched anew for each use and not kept across a scene change.
    static const ScreenRoute& Route() { return ControllerOf<HomeController>("Home").Route(); }
    static std::string TextOf(const std::string& path) {
        return Object("Home", "MainCanvas/" + path)->GetComponent<Platform::Text>()->text.str();
    }
    // The message as written, without the line breaks put in for the text box.
    static std::string Message() {
        std::string text = TextOf("MessageBackground/Message.TextBox");
        // std::remove just moves the kept characters forward and returns their new end; erase then
        // cuts off what is left behind it.
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }
    // Matches a part of a line, so whatever else the log puts around it does not matter. Lines
    // logged earlier in the same test count too, which is why some tests call lines.clear() before
    // the step they want to judge.
    bool LoggedContaining(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // Changes the clock but not a greeting already on screen: the tests follow it with ShowHome or
    // InitView.
    void SetHour(int hour) { Application::debugDateTime = Platform::DateTime{2024, 5, 1, hour, 30, 0, 0}; }
};

TEST_F(HomeScreenTest, EveryButtonOpensItsScreenByNameWithTheModelSetFirst) {
    struct Route {
        const char* button;
        const char* scene;
        bool added;  // on top of the home screen
        std::function<void()> before;
        std::function<void()> check;
    };
    // The checks run once the target scene is open, so they see what its start would find in the
    // models.
    const std::vector<Route> routes = {
        {"ConfigButton", "Option", true, nullptr, [] { EXPECT_TRUE(OptionModel::fromHome); }},
        {"AccountButton", "AccountConnect", false, nullptr, nullptr},
        {"StoryButton", "CharacterSelect", false, [] { CompletePrologue(); }, nullptr},
        {"LoadButton", "SaveLoad", false, nullptr,
         [] {
             EXPECT_TRUE(SaveLoadModel::fromHome);
             EXPECT_EQ(SaveLoadModel::mode, SaveLoadModel::modeLoad);
         }},
        {"GalleryButton", "Gallery", false, nullptr,
         [] {
             EXPECT_TRUE(GalleryModel::fromHome);
             EXPECT_EQ(GalleryModel::charId, 1);  // "lastSavedCharId" was never stored
         }},
        {"PrologueButton", "ScenarioMain", false,
         [] {
             // Values left over from another chapter. If the button did not set the line itself,
             // 40 would still be there and the check for 0 would fail.
             ScenarioMainModel::charId = 3;
             ScenarioMainModel::scenarioLine = 40;
         },
         [] {
             EXPECT_TRUE(ScenarioMainModel::isPrologue());
             EXPECT_EQ(ScenarioMainModel::scenarioLine, 0);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.button);
        for (const char* name : {"AccountConnect", "SaveLoad", "ScenarioMain"}) {
            StandIn(name);
        }
        // Puts the fromHome flags back to false and the load mode to save before the tap, so that
        // the checks can pass through nothing but the button's own work.
        ResetModels();
        ShowHome();
        // Runs with Home already started: a prologue completed at this point still opens the
        // story, so its state is looked up at the tap and not when the screen opens.
        if (route.before) {
            route.before();
        }
        TapHome(route.button);
        WaitForSceneChange();
        EXPECT_TRUE(IsOpen(route.scene));
        // A screen added on top leaves Home loaded beneath it; the other buttons replace Home.
        EXPECT_EQ(IsOpen("Home"), route.added);
        if (route.check) {
            route.check();
        }
        if (route.added) {
            // Takes the added screen away again and gives the unload two frames before the next
            // button's turn.
            Platform::SceneLoader::UnloadScene(route.scene);
            Frames(2);
        }
    }
}

TEST_F(HomeScreenTest, HelpIsAddedOnTopWithoutAFade) {
    StandIn("Help");
    ShowHome();
    ControllerOf<HomeController>("Home").OnHelpButtonClick();
    // A single frame in place of WaitForSceneChange is the point of the test: with a fade, Help
    // could not be loaded this early.
    Frames(1);
    EXPECT_TRUE(IsOpen("Help"));
    EXPECT_TRUE(IsOpen("Home"));
}

TEST_F(HomeScreenTest, AScreenTheGameDoesNotHaveIsLoggedAndToldAndTheHomeStays) {
    Testing::UsePackagedDataWithout(temp.Path(), {"SaveLoad"});
    SetLanguage(LanguageCode::Spanish);
    ShowHome();
    TapHome("LoadButton");
    // Waits as long as a real change would take, so that finding Home afterwards means it stayed
    // and was not just slow to leave.
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("Home"));
    EXPECT_TRUE(LoggedContaining("scene not found. name = SaveLoad"));
    EXPECT_FALSE(SaveLoadModel::fromHome);  // nothing was handed over
    const Shown shown = DialogOf(Route());
    EXPECT_EQ(shown.message, "No se pudo abrir esta pantalla.");
    EXPECT_EQ(shown.title, UiText(LocalizeText::ID_ERROR));
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"Cerrar"});

    PressDialogButton(Route(), 0);
    Frames(1);
    EXPECT_EQ(Route().OpenDialog(), nullptr);
    // Closed, the screen answers again.
    StandIn("SaveLoad");
    // The same button that failed above now finds its scene by name, which shows that the failed
    // attempt did not leave the route blocked.
    TapHome("LoadButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("SaveLoad"));
}

TEST_F(HomeScreenTest, TheStoryWaitsForThePrologueInAPlainDialog) {
    SetLanguage(LanguageCode::English);
    ShowHome();
    TapHome("StoryButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("Home"));
    const Shown shown = DialogOf(Route());
    EXPECT_EQ(shown.message, "Please read the prologue first.");
    EXPECT_EQ(shown.title, "Confirmation");
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"Close"});
    EXPECT_EQ(Route().OpenDialog()->setting.backgroundImage, nullptr);  // not the game's skin

    // While it is open the other buttons do nothing.
    TapHome("AccountButton");
    // Still the prologue message: the tap on the account button neither replaced the dialog nor
    // closed it.
    EXPECT_EQ(DialogOf(Route()).message, "Please read the prologue first.");
    PressDialogButton(Route(), 0);
    Frames(1);
    EXPECT_EQ(Route().OpenDialog(), nullptr);

    // A started but unfinished prologue is not enough.
    UserData::game.Character(0).Story(1).Scenario(1).status = NovelEngine::Data::ScenarioProgress::OPEN;
    TapHome("StoryButton");
    EXPECT_NE(Route().OpenDialog(), nullptr);
    PressDialogButton(Route(), 0);
    Frames(1);

    // Sets the same scenario that was OPEN above, story 1, scenario 1 of character 0, to COMPLETE,
    // so the status alone decides between the dialog and the character select.
    CompletePrologue();
    TapHome("StoryButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("CharacterSelect"));
}

TEST_F(HomeScreenTest, ContinueResumesTheLatestCharactersChapterOrOffersTheCharacters) {
    struct Case {
        const char* what;
        std::function<void()> game;
        const char* scene;
    };
    const std::vector<Case> cases = {
        {"the latest character's slot",
         [] {
             auto& slot = UserData::game.Character(2);
             slot.storyId = 1;
             slot.scenarioId = 1;
             slot.line = 37;
             UserData::game.latestCharId = 2;
         },
         "ScenarioMain"},
        {"a latest character without a slot", [] { UserData::game.latestCharId = 9; }, "CharacterSelect"},
        {"a new game: the empty slot of character 0", [] { UserData::game.latestCharId = 0; },
         "CharacterSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second and third case expect the same log line. Without clearing, the one from the
        // second would let the third pass even if it logged nothing.
        lines.clear();
        StandIn("ScenarioMain");
        ResetModels();
        // ResetModels covers the screen models but not the player's progress. A fresh game keeps
        // the slot filled for character 2 in the first case out of the later ones.
        UserData::game = NovelEngine::Data::GameData(0);
        UserData::game.Initialize();
        c.game();
        ShowHome();
        TapHome("ContinueButton");
        WaitForSceneChange();
        EXPECT_TRUE(IsOpen(c.scene));
        // Checks both directions at once: the line must be logged when the characters are offered
        // and must be absent when a chapter is resumed.
        EXPECT_EQ(LoggedContaining("no lastScenario"), std::string(c.scene) == "CharacterSelect");
        if (std::string(c.scene) == "ScenarioMain") {
            EXPECT_EQ(ScenarioMainModel::charId, 2);
            EXPECT_EQ(ScenarioMainModel::storyId, 1);
            EXPECT_EQ(ScenarioMainModel::scenarioId, 1);
            EXPECT_EQ(ScenarioMainModel::scenarioLine, 37);
        }
    }
}

TEST_F(HomeScreenTest, TheGalleryOpensOnTheCharacterSavedLast) {
    Platform::Preferences::SetInt(HomeController::LAST_SAVED_CHAR_ID, 4);
    ShowHome();
    TapHome("GalleryButton");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("Gallery"));
    EXPECT_EQ(GalleryModel::charId, 4);
    // The test of all buttons expects character 1 from a key that was never stored, so the 4 must
    // not outlive this test.
    Platform::Preferences::DeleteKey(HomeController::LAST_SAVED_CHAR_ID);
}

TEST_F(HomeScreenTest, ASecondTapWhileLeavingLoadsNothingElse) {
    StandIn("AccountConnect");
    ShowHome();
    TapHome("AccountButton");
    // A tap takes two frames, so this one arrives while the fade started by the first is still
    // running.
    TapHome("PrologueButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("AccountConnect"));
    EXPECT_FALSE(IsOpen("ScenarioMain"));
}

TEST_F(HomeScreenTest, TheTimeBandFollowsTheHourOnTheGameClock) {
    // Three hours share a band, counted from 1: hour / 3 + 1 in whole numbers. Hour 13 gives 4 + 1
    // = 5 and hour 23 gives 7 + 1 = 8. The table is written out so that TimeBand is not compared
    // with its own formula.
    const int bands[24] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8};
    SetLanguage(LanguageCode::English);
    Math::randomValue = 3.5f;  // character 3
    ShowHome();
    for (int hour = 0; hour < 24; ++hour) {
        SCOPED_TRACE("hour " + std::to_string(hour));
        EXPECT_EQ(HomeModel::TimeBand(hour), bands[hour]);
        SetHour(hour);
        // Greets again on the open screen, which picks up the new hour without loading Home 24
        // times.
        View().InitView(LanguageCode::English);
        const std::string id = HomeModel::TextId(3, bands[hour]);
        EXPECT_EQ(View().shownTextId, id);
        const auto* row = HomeModel::textMasterData().Find(id);
        // An assertion and not an expectation, because the row is dereferenced right after it.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Message(), (*row)[3]);  // the English column
        EXPECT_EQ(TextOf("NameBackground/NamePlate"), "Julius");
    }
    // The band formula would give 24 / 3 + 1 = 9 here; the answer is 0, which no real hour has.
    EXPECT_EQ(HomeModel::TimeBand(24), 0);  // past the table
    EXPECT_EQ(HomeModel::TextId(3, 5), "0003-0005");
}

TEST_F(HomeScreenTest, TheCharacterIsDrawnFromOneToFiveAndGreetsWithHerFigure) {
    struct Case {
        float drawn;
        int charId;
        const char* figure;
        const char* jpnName;
        const char* spaName;
    };
    // The drawn number is cut to a whole one: 2.99 gives 2 and 5.99 gives 5. Exactly 6.0 would
    // give a sixth character, so it has to end at 5 as well.
    const Case cases[] = {{1.0f, 1, "c_0001_01", "湊", "Minato"},
                          {2.99f, 2, "c_0002_01", "カイ", "Kai"},
                          {3.0f, 3, "c_0003_01", "ユリウス", "Julio"},
                          {5.99f, 5, "c_0005_01", "リオ", "Río"},
                          {6.0f, 5, "c_0005_01", "リオ", "Río"}};  // the range includes its maximum
    SetHour(7);
    ShowHome();
    // Home is not loaded again inside the loop, so this pointer stays good while the figures under
    // it come and go.
    GameObject* parent = Object("Home", "MainCanvas/HomeCharacter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charId);
        Math::randomValue = c.drawn;
        View().InitView(LanguageCode::Japanese);
        EXPECT_EQ(View().shownCharId, c.charId);
        EXPECT_EQ(TextOf("NameBackground/NamePlate"), c.jpnName);
        // With the drawn value unchanged the second call picks the same character, and just the
        // language of the name plate differs. It also makes the later count of one child
        // meaningful: a figure left behind by an earlier call would raise it.
        View().InitView(LanguageCode::Spanish);
        EXPECT_EQ(TextOf("NameBackground/NamePlate"), c.spaName);
        // One figure, the character's, at half size under its place.
        ASSERT_EQ(parent->ChildCount(), 1);
        GameObject* figure = View().homeChar.Get();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->Parent(), parent);
        EXPECT_EQ(Picture(*figure->Find("body")), c.figure);
        EXPECT_FLOAT_EQ(figure->Transform().localScale.x, 0.5f);
        // Scaling to half must not shift the figure sideways, so the centres are compared and not
        // the edges.
        EXPECT_FLOAT_EQ(figure->Transform().WorldRect().center().x,
                        parent->Transform().WorldRect().center().x);
    }
}

TEST_F(HomeScreenTest, TheMessageIsInTheMainLanguageWithThePlayersName) {
    UserData::global.userName = "Alba";
    UserData::global.mainLanguage = static_cast<int>(LanguageCode::Spanish);
    Math::randomValue = 2.0f;
    SetHour(4);  // band 2: Kai's morning line names the player
    ShowHome();
    // Two languages are at work: the argument sets the name plate to English, while the message
    // keeps following UserData::global.mainLanguage, here Spanish.
    View().InitView(LanguageCode::English);  // the name plate's language
    EXPECT_EQ(TextOf("NameBackground/NamePlate"), "Kai");
    EXPECT_EQ(Message(), "«¡Recién salido del horno! Hoy eres la primera, Alba.»");
}

TEST_F(HomeScreenTest, MissingRowsAndColumnsFallBack) {
    SetLanguage(LanguageCode::Spanish);
    Math::randomValue = 2.0f;
    SetHour(13);  // 0002-0005
    // The row ends after its Japanese text, the third column, so there is nothing at the Spanish
    // one. The marker #name# must still be filled in the text used instead.
    ReplaceTable("message", "0002-0005\tカイ\t「やあ、#name#」\n");
    UserData::global.userName = "Alba";
    ShowHome();
    EXPECT_EQ(Message(), "「やあ、Alba」");  // no Spanish column: the first language's
    EXPECT_EQ(TextOf("NameBackground/NamePlate"), "Kai");

    // The hour and character still ask for 0002-0005, but the table now has nothing except
    // 0001-0001. Both texts then show the id that was not found.
    ReplaceTable("message", "0001-0001\t湊\tja\ten\tes\n");
    lines.clear();
    // No reload of Home is needed: ReplaceTable has dropped the tables already read, so this call
    // reads the new one.
    View().InitView(LanguageCode::Spanish);
    EXPECT_EQ(Message(), "0002-0005");
    EXPECT_EQ(TextOf("NameBackground/NamePlate"), "0002-0005");
    EXPECT_TRUE(LoggedContaining("not found home_textId. textId=0002-0005,lang="));

    // Each ReplaceTable installs a new reader, so the message table is the archive's again and the
    // figure's row is the one thing missing.
    ReplaceTable("home_character", "0001-0001\tc_0001_01\t1-1-1-0-0\n");
    lines.clear();
    View().InitView(LanguageCode::Spanish);
    EXPECT_TRUE(LoggedContaining("not found home_characterdata. textId=0002-0005"));
    ASSERT_NE(View().homeChar.Get(), nullptr);
    // Character 2 was drawn, yet the figure is that of the single row the table has.
    EXPECT_EQ(Picture(*View().homeChar.Get()->Find("body")), "c_0001_01");
}

TEST_F(HomeScreenTest, AFigureThatCannotBeDrawnLeavesTheButtonsWorking) {
    // SetUp draws character 1 and hour 13 falls in band 5, so this row is found. The failure
    // therefore lies in drawing the figure, not in a missing row.
    ReplaceTable("home_character", "0001-0005\tc_0001_01\t9-9-9-9\n");
    SetHour(13);
    StandIn("AccountConnect");
    ShowHome();
    EXPECT_EQ(View().homeChar.Get(), nullptr);
    // A failed figure must not leave a half-built object under its place either.
    EXPECT_EQ(Object("Home", "MainCanvas/HomeCharacter")->ChildCount(), 0);
    EXPECT_TRUE(LoggedContaining("the home figure cannot be shown"));
    TapHome("AccountButton");
    WaitForSceneChange();
    EXPECT_TRUE(IsOpen("AccountConnect"));
}

TEST_F(HomeScreenTest, ClosingTheOptionsGreetsAgain) {
    Math::randomValue = 1.0f;
    ShowHome();
    ASSERT_EQ(View().shownCharId, 1);
    TapHome("ConfigButton");
    WaitForSceneChange();
    ASSERT_TRUE(IsOpen("Option"));
    // Changed while the options cover Home, so character 4 can appear only if closing them runs
    // the greeting again.
    Math::randomValue = 4.0f;
    Tap("Option", "MainCanvas/BackButton");
    WaitForSceneChange();
    EXPECT_FALSE(IsOpen("Option"));
    EXPECT_EQ(View().shownCharId, 4);
    // The new figure has replaced the first one and does not stand beside it.
    EXPECT_EQ(Object("Home", "MainCanvas/HomeCharacter")->ChildCount(), 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
