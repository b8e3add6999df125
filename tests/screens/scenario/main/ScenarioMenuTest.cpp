// The scenario screen's buttons: the slide-in menu, auto, forward and rewind with their indicators, hiding
// the interface, the language switch, and the screens the menu opens over the chapter.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "engine/NovelSaves.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/layer/Layer.h"
#include "engine/layer/LayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"
#include "support/PackagedWithout.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::PlayMode;

// Each test opens a real chapter through the fixture, works a button, and reads the result back
// from the view, the interpreter and the static models. Screens opened over the chapter are mostly
// stubs, which the test unloads itself to play the player's return.
class ScenarioMenuTest : public ScenarioScreenTest {
  protected:
    // Chapter 1-1-1 waiting at its first text line.
    void OpenAtFirstText() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
        // checks still run afterwards.
        OpenChapter(1, 1, 1);
        ASSERT_TRUE(UntilPlaying());
        ASSERT_TRUE(UntilWaiting());
    }
    // Taps on until the text line `line` waits.
    void ReadTo(int line) {
        while (NovelManager::CurrentCommand()->commandLine < line) {
            Tap();
            ASSERT_TRUE(UntilWaiting());
        }
    }
    float MenuX() { return Find("Menu")->Transform().localPosition().x; }
    // Returns shared ownership, so a caller that keeps the picture also keeps its address from
    // being reused, and comparing pointers is a sound test for the same picture.
    static std::shared_ptr<Platform::Sprite> BackgroundPicture() {
        GameObject* layer = NovelEngine::LayerManager::Get(NovelEngine::Layer::BACKGROUND);
        return layer->GetComponentInChildren<Platform::Image>(true)->sprite;
    }
    // Counts script commands, not text lines, so neighbouring texts can lie more than one apart: 4
    // is followed by 6. It dereferences the current command and so needs a running chapter.
    int Line() { return NovelManager::CurrentCommand()->commandLine; }
};

TEST_F(ScenarioMenuTest, TheMenuSlidesInOverADimmedScreenAndATouchBesideItClosesIt) {
    OpenAtFirstText();
    const float closedX = MenuX();
    Click("MenuButton");
    // PrepareOpen lasts as long as the slide; the 0.85 seconds below run past its end, where the
    // status becomes Open.
    EXPECT_EQ(View().menuStatus, MenuStatus::PrepareOpen);
    // Fatal, because the next check dereferences the layer screen's object.
    ASSERT_TRUE(View().IsLayerScreenShown(LayerScreen::Background));
    EXPECT_EQ(View().LayerScreenObject(LayerScreen::Background)->GetComponent<Platform::Image>()->color,
              (Platform::Color{0, 0, 0, 0.5f}));
    Advance(0.85);
    EXPECT_EQ(View().menuStatus, MenuStatus::Open);
    EXPECT_FLOAT_EQ(MenuX(), ScenarioMainView::MENU_OPEN_X);
    const Platform::Rect menu = Find("Menu")->Transform().WorldRect();
    EXPECT_FLOAT_EQ(menu.x + menu.width, 960);  // fully on screen at the right edge
    Shot("scenario_menu");

    const int line = Line();
    Tap({200, 300});  // on the dimmed part: closes, does not advance
    // Checked straight after the tap, without the Advance that the opening needed.
    EXPECT_EQ(View().menuStatus, MenuStatus::Close);
    EXPECT_FLOAT_EQ(MenuX(), closedX);
    EXPECT_FALSE(View().IsLayerScreenShown(LayerScreen::Background));
    EXPECT_EQ(Line(), line);
    // Shows that taps work again. Without it, the unchanged line above would also pass if input
    // had stayed blocked.
    Tap();
    EXPECT_NE(Line(), line);
}

TEST_F(ScenarioMenuTest, PressingTheMenuButtonTwiceQuicklyOpensTheMenuOnce) {
    OpenAtFirstText();
    Press("MenuButton");
    // The second press comes while the first slide is still running; a restarted slide would show
    // as a new tween id.
    const int tween = View().menuTweenId;
    Press("MenuButton");
    EXPECT_EQ(View().menuTweenId, tween);
    EXPECT_EQ(Find("LayerCanvas1")->ChildCount(), 1);
    Advance(0.9);
    EXPECT_EQ(View().menuStatus, MenuStatus::Open);
}

TEST_F(ScenarioMenuTest, AutoPlayShowsItsIndicatorAndATouchStopsIt) {
    OpenAtFirstText();
    Press("AutoButton");
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::AUTO);
    EXPECT_TRUE(Active("AutoPlayImage"));
    EXPECT_TRUE(View().IsLayerScreenShown(LayerScreen::Foreground));
    const auto first = Find("AutoPlayImage")->GetComponent<Platform::Image>()->sprite;
    Advance(0.3);
    // The 0.3 seconds must land on the other frame of the indicator. If the frame period changes,
    // this time has to change with it, or both samples could show the same picture.
    EXPECT_NE(Find("AutoPlayImage")->GetComponent<Platform::Image>()->sprite,
              first);  // the two frames alternate
    Shot("scenario_auto");
    Press("MenuButton");  // nothing outside normal play
    EXPECT_EQ(View().menuStatus, MenuStatus::Close);
    // Auto play goes on by itself after each text line.
    const int line = Line();
    // No tap is made here, so only the auto play timer can change the line.
    ASSERT_TRUE(StepUntil([&] { return Line() != line; }, 8));

    Tap();
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_FALSE(Active("AutoPlayImage"));
    EXPECT_FALSE(View().IsLayerScreenShown(LayerScreen::Foreground));
}

TEST_F(ScenarioMenuTest, ForwardRunsOnlyThroughReadTextAndRewindWalksBack) {
    OpenAtFirstText();
    Press("ForwardButton");  // the next text line is unread
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_FALSE(Active("ForwardAnimation"));
    EXPECT_EQ(View().menuStatus, MenuStatus::Close);

    // Marks the texts up to 8 as read and leaves 10 unread, which sets both the room to rewind and
    // the place where forward must stop.
    ReadTo(8);
    Press("RewindButton");
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::REWIND);
    EXPECT_TRUE(Active("RewindAnimation"));
    ASSERT_TRUE(StepUntil([&] { return Line() <= 4; }, 3));
    Tap();  // the player's stop
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::NORMAL);
    EXPECT_FALSE(Active("RewindAnimation"));
    ASSERT_TRUE(UntilWaiting());
    // Rewind is stopped at 4 or earlier, with some room for where play then comes to rest. It must
    // be below 8, or forward would have no read text to run through.
    ASSERT_LE(Line(), 6);

    Press("ForwardButton");
    EXPECT_EQ(NovelManager::GetPlayMode(), PlayMode::FORWARD);
    EXPECT_TRUE(Active("ForwardAnimation"));
    // It stops by itself before the first unread text line (line 10) and hides its indicator.
    ASSERT_TRUE(StepUntil([] { return NovelManager::GetPlayMode() == PlayMode::NORMAL; }, 5));
    EXPECT_FALSE(Active("ForwardAnimation"));
    EXPECT_FALSE(View().IsLayerScreenShown(LayerScreen::Foreground));
    EXPECT_EQ(Line(), 8);
}

TEST_F(ScenarioMenuTest, TheHiddenInterfaceComesBackWithTheNextTouchWhichDoesNotAdvance) {
    OpenAtFirstText();
    const int line = Line();
    Click("HideButton");
    EXPECT_FALSE(Active("UICanvas"));
    EXPECT_FALSE(Active("MenuCanvas"));
    Shot("scenario_hidden");
    Tap();
    EXPECT_TRUE(Active("UICanvas"));
    EXPECT_TRUE(Active("MenuCanvas"));
    EXPECT_EQ(Line(), line);
    // The first touch was spent on bringing the interface back; this one must reach the text.
    Tap();
    EXPECT_NE(Line(), line);
}

TEST_F(ScenarioMenuTest, TheLanguageButtonSwitchesTheTextBetweenTheMainAndTheSubLanguage) {
    OpenAtFirstText();
    Click("LanguageButton");
    EXPECT_EQ(UserData::global.currentLanguage, static_cast<int>(LanguageCode::English));
    // The waiting line itself is shown again in the other language, so no tap is needed before
    // reading it.
    EXPECT_NE(MessageText().find("lighthouse"), std::string::npos);
    EXPECT_TRUE(ScenarioMainModel::unCurrentLineFlg);
    // The screen's own buttons keep the main language.
    const auto& picture = Find("MenuButton")->GetComponent<Platform::Image>()->sprite;
    ASSERT_NE(picture, nullptr);
    // The picture's language is read from the suffix in its sprite name.
    EXPECT_NE(picture->name.find("_jpn"), std::string::npos) << picture->name;
    Shot("scenario_english");
    Click("LanguageButton");
    EXPECT_EQ(UserData::global.currentLanguage, static_cast<int>(LanguageCode::Japanese));
    EXPECT_NE(MessageText().find("岬の一本道"), std::string::npos);
}

// Registers no stub for Option, unlike the later test of the same button.
TEST_F(ScenarioMenuTest, TheConfigButtonOpensTheOptionsOnTop) {
    OpenAtFirstText();
    Press("ConfigButton");
    Advance(0.5);
    EXPECT_TRUE(Loaded("Option"));
    EXPECT_TRUE(Loaded("ScenarioMain"));
    ASSERT_NE(NovelManager::GetContext(), nullptr);
}

TEST_F(ScenarioMenuTest, ButtonsOfScreensTheContentLacksLeaveTheChapterAsItWas) {
    // The chapter opens before the content is replaced, so only the buttons meet the reduced
    // content.
    OpenAtFirstText();
    // The content without the screens these buttons open.
    Testing::UsePackagedDataWithout(temp.Path(), {"SaveLoad", "Download"});
    for (const char* button : {"SaveButton", "LoadButton", "HomeButton"}) {
        // Cleared for each button; otherwise the message logged for the first would satisfy the
        // check for the other two.
        lines.clear();
        Press(button);
        Advance(0.5);
        // A count of one rules out both a half-opened screen on top and a chapter unloaded too
        // early.
        EXPECT_EQ(Platform::SceneLoader::SceneCount(), 1) << button;
        EXPECT_TRUE(Loaded("ScenarioMain")) << button;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("scene not found. name = ") != std::string::npos;
        })) << button;
    }
    ASSERT_NE(NovelManager::GetContext(), nullptr);
    const int line = Line();
    Tap();
    EXPECT_NE(Line(), line);
}

TEST_F(ScenarioMenuTest, TheOptionsOverTheChapterReturnItToTheMainLanguage) {
    RegisterStub("Option");
    OpenAtFirstText();
    // Set to the opposite of the expected value, so the check below proves that the button wrote
    // it.
    OptionModel::fromHome = true;
    // Leaves the main language first, or the return to it after the options could not be seen.
    Click("LanguageButton");
    ASSERT_EQ(UserData::global.currentLanguage, static_cast<int>(LanguageCode::English));
    Press("ConfigButton");
    ASSERT_TRUE(StepUntil([this] { return Loaded("Option"); }, 1));
    EXPECT_FALSE(OptionModel::fromHome);
    EXPECT_TRUE(Loaded("ScenarioMain"));
    EXPECT_TRUE(AudioManager::IsPlayBGM());  // the chapter's music goes on under the options
    Key(Platform::KeyCode::Return);          // the keys belong to the screen on top
    // Still the first text line: Return, which would advance the chapter, did not reach it.
    EXPECT_EQ(Line(), 3);

    SceneManager::UnloadScene("Option", false);
    Frames(1);
    EXPECT_TRUE(ScenarioMainModel::unloadFlg);
    EXPECT_EQ(UserData::global.currentLanguage, static_cast<int>(LanguageCode::Japanese));
    EXPECT_NE(MessageText().find("岬の一本道"), std::string::npos);
    const int line = Line();
    Tap();  // the swipes and taps work again
    EXPECT_NE(Line(), line);
}

TEST_F(ScenarioMenuTest, SaveAndLoadOpenTheirScreenWithTheModeAndTheRunningChapter) {
    RegisterStub("SaveLoad");
    OpenAtFirstText();
    Press("SaveButton");
    // The press hands over the running context and the mode through static fields, which are
    // checked before waiting for the screen to load.
    EXPECT_EQ(SaveLoadModel::context, NovelManager::GetContext());
    EXPECT_EQ(SaveLoadModel::mode, SaveLoadModel::modeSave);
    EXPECT_FALSE(SaveLoadModel::fromHome);
    ASSERT_TRUE(StepUntil([this] { return Loaded("SaveLoad"); }, 1));
    EXPECT_TRUE(Loaded("ScenarioMain"));
    // The first stub has to go before the second press, or the last check would find SaveLoad
    // already loaded.
    SceneManager::UnloadScene("SaveLoad", false);
    Frames(1);
    Press("LoadButton");
    EXPECT_EQ(SaveLoadModel::mode, SaveLoadModel::modeLoad);
    ASSERT_TRUE(StepUntil([this] { return Loaded("SaveLoad"); }, 1));
}

TEST_F(ScenarioMenuTest, ABacklogChoiceReplaysTheChapterFromThatLine) {
    RegisterStub("ScenarioLog");
    OpenAtFirstText();
    ReadTo(8);
    Press("LogButton");
    ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioLog"); }, 1));
    SceneManager::UnloadScene("ScenarioLog", false);  // back without a choice: play goes on
    Frames(1);
    EXPECT_EQ(Line(), 8);

    Press("LogButton");
    ASSERT_TRUE(StepUntil([this] { return Loaded("ScenarioLog"); }, 1));
    // Kept across the replay, for the comparison at the end.
    const auto background = BackgroundPicture();
    ASSERT_NE(background, nullptr);
    // The stub offers no list to choose from, so the test writes the choice itself. It must be set
    // before the unload, since closing the backlog is what starts the replay.
    NovelEngine::ScenarioScreenFlags::backlogJumpLine = 6;
    SceneManager::UnloadScene("ScenarioLog", false);
    ASSERT_TRUE(UntilWaiting());
    EXPECT_EQ(Line(), 6);
    EXPECT_NE(MessageText().find("声が大きい"), std::string::npos);
    EXPECT_EQ(BackgroundPicture(), background);  // the picture on screen was kept, not decoded again
}

TEST_F(ScenarioMenuTest, HomeGoesThroughTheDownloadScreenWithTheAutomaticSave) {
    RegisterStub("Download");
    OpenAtFirstText();
    Tap();
    ASSERT_TRUE(UntilWaiting());
    // The field is static; clearing it keeps a value left by an earlier test from passing the
    // check below.
    SceneManager::toScene = "";
    Press("HomeButton");
    // Holds the final destination, while the scene loaded next is Download.
    EXPECT_EQ(SceneManager::toScene, "Home");
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 1));
    EXPECT_FALSE(Loaded("ScenarioMain"));
    EXPECT_FALSE(NovelManager::Exists());  // the interpreter goes with the screen
    // The game data in memory is what the automatic save holds: it resumes at the line that waited.
    EXPECT_EQ(UserData::game.Character(1).line, 4);
}

}  // namespace
}  // namespace Quenbrook::Testing
