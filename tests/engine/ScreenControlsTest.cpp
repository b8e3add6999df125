// What the interpreter does to the screen's controls: the message box before every command, the name plate
// when the screen is cleared, and the stop.
#include <gmock/gmock.h>

#include "engine/InterpreterFixture.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Testing {
namespace {

using NE::NovelManager;
using Platform::GameObject;
using ::testing::ElementsAre;

class ScreenControlsTest : public InterpreterFixture {
  protected:
    void SetUp() override {
        // Before the interpreter fixture makes the layers' surface in the scene.
        Platform::SceneLoader::Reset();
        InterpreterFixture::SetUp();
        messageBox = &GameObject::Create("MessageBox")->AddComponent<Platform::Text>();
        namePlate = &GameObject::Create("NamePlate")->AddComponent<Platform::Text>();
        nameBackground = GameObject::Create("NameBackground");
        nameImage = &nameBackground->AddComponent<Platform::Image>();
        args.messageBox = messageBox;
        args.namePlate = namePlate;
        args.nameBakground = nameBackground;
    }
    void TearDown() override {
        InterpreterFixture::TearDown();
        Platform::SceneLoader::Reset();
    }

    Platform::Text* messageBox = nullptr;
    Platform::Text* namePlate = nullptr;
    GameObject* nameBackground = nullptr;
    Platform::Image* nameImage = nullptr;
};

TEST_F(ScreenControlsTest, StartingClearsTheNamePlateAndTheFrame) {
    namePlate->SetText("湊");
    Start({"NULL"});
    EXPECT_EQ(namePlate->text, "");
    EXPECT_FLOAT_EQ(namePlate->color.a, 0);
    EXPECT_FLOAT_EQ(nameImage->color.a, 0);
    EXPECT_FLOAT_EQ(nameImage->color.r, 1);
    EXPECT_EQ(NovelManager::NameImage(), nameImage);
    EXPECT_EQ(NovelManager::MessageBox(), messageBox);
    EXPECT_THAT(Events(), ElementsAre("ui off", "hide menu"));
    EXPECT_EQ(NovelManager::I().gameObject().name, "NovelManager(singleton)");
}

TEST_F(ScreenControlsTest, EveryCommandEmptiesTheMessageBox) {
    Start({"テキスト|s|a|a|a", "SE停止", "テキスト|s|b|b|b"});
    NovelManager::Play();
    messageBox->SetText("shown by the text line");
    Tap();
    EXPECT_EQ(messageBox->text, "shown by the text line");  // completing does not clear it
    Tap();
    EXPECT_EQ(messageBox->text, "");
}

TEST_F(ScreenControlsTest, StopCancelsTheRunningCommandByForceAndSilencesTheAudio) {
    Run({"ウェイト|5", "NULL"});
    audio.calls.clear();
    NovelManager::Stop();
    EXPECT_TRUE(NovelManager::CurrentCommand()->isPause);
    EXPECT_THAT(audio.calls, ElementsAre("Stop"));
}

// The controls go with the screen's scene while the interpreter lives on; the lines after that find them
// missing and leave them alone instead of writing to freed memory.
TEST_F(ScreenControlsTest, ControlsDestroyedWhileAScenarioRunsAreLeftAlone) {
    Run({"テキスト|s|a|a|a", "NULL", "テキスト|s|b|b|b"});
    Take();
    GameObject::Destroy(&messageBox->gameObject());
    GameObject::Destroy(namePlate);  // the component only: its object stays
    GameObject::Destroy(nameBackground);
    GameObject::ProcessDestroys();  // frees them
    EXPECT_EQ(NovelManager::MessageBox(), nullptr);
    EXPECT_EQ(NovelManager::NamePlate(), nullptr);
    EXPECT_EQ(NovelManager::NameBackground(), nullptr);
    EXPECT_EQ(NovelManager::NameImage(), nullptr);
    Tap();
    Tap();  // every line empties the message box
    EXPECT_THAT(Take(), ElementsAre("autosave 0", "pause 0", "exec 1 NULL", "exec 2 テキスト"));
    NovelManager::RewindStart();
    Advance(1.0);  // the stop at the start clears the name plate and its background
    EXPECT_EQ(Take().back(), "stop");
}

TEST_F(ScreenControlsTest, RewindWithNothingToUndoStopsAtTheStart) {
    Start({"NULL", "NULL"});
    Ctx().currentLine = 1;
    NovelManager::RewindStart();  // line 0, empty history
    EXPECT_THAT(Take(), ElementsAre("ui off", "hide menu", "stop"));
    EXPECT_EQ(Ctx().currentLine, 0);
    EXPECT_EQ(NovelManager::GetPlayMode(), NE::PlayMode::NORMAL);
}

}  // namespace
}  // namespace Quenbrook::Testing
