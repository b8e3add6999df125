// A chapter whose script fails shows the error in a dialog on the scenario screen, naming the line and
// where it stands in its file; the game keeps running and the dialog's button leads home.
#include <gtest/gtest.h>

#include "app/ui/Dialog.h"
#include "platform/core/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/scenario/main/ScenarioScreenFixture.h"

namespace Quenbrook::Testing {
namespace {

class ScenarioErrorTest : public ScenarioScreenTest {
  protected:
    void SetUp() override {
        ScenarioScreenTest::SetUp();
        RegisterStub("Download");
        SceneManager::toScene = "";
    }
    void UseScript(const std::string& text) {
        const std::filesystem::path file = temp.Path() / "broken.txt";
        Platform::WriteAllBytesAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
        ScenarioMainModel::debug = true;
        ScenarioMainModel::debugScript = file;
    }
    UI::Dialog* Dialog() { return Controller().ErrorDialog(); }
    std::string DialogText(const Platform::Ref<GameObject>& part) {
        return part.Get()->GetComponent<Platform::Text>()->text;
    }
    // The dialog's message with its line breaks taken out (long lines are broken to fit the screen).
    std::string Message() {
        std::string text = DialogText(Dialog()->message);
        std::erase(text, '\n');
        return text;
    }
};

// Line 2 jumps to a label that does not exist: the tap that reaches it shows the dialog.
const char* BROKEN =
    "# a chapter under test\n"
    "テキスト\t\t一行目\tFirst\tPrimera\n"
    "テキスト\t湊\t二行目\tSecond\tSegunda\n"
    "ジャンプ\tnowhere\n"
    "テキスト\t\t四行目\tFourth\tCuarta\n";

TEST_F(ScenarioErrorTest, AFailingLineShowsItsNumberPlaceAndMessageAndTheButtonLeadsHome) {
    UseScript(BROKEN);
    OpenChapter(1, 1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    ASSERT_EQ(Dialog(), nullptr);
    Tap();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->baseObject.Get()->ActiveInHierarchy());
    EXPECT_EQ(DialogText(Dialog()->title), "エラー");
    const std::string message = Message();
    EXPECT_NE(message.find("スクリプトの2行目"), std::string::npos) << message;
    EXPECT_NE(message.find("broken.txt:4"), std::string::npos) << message;  // as an editor counts lines
    EXPECT_NE(message.find("not found label. value=nowhere"), std::string::npos) << message;
    Shot("scenario_error_dialog");

    // The game goes on: frames run, taps on the screen behind the dialog do nothing, one dialog only.
    Advance(1);
    Tap({100, 100});
    ASSERT_EQ(Dialog()->button.size(), 1u);
    EXPECT_EQ(Dialog()->button[0].Get()->Find("Text")->GetComponent<Platform::Text>()->text, "戻る");
    Dialog()->button[0].Get()->GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(Controller().ErrorDialog(), nullptr);
    EXPECT_EQ(SceneManager::toScene, "Home");
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 1));
    EXPECT_FALSE(Loaded("ScenarioMain"));
}

// Lines the interpreter runs by itself, from a timer or at an animation's end, fail where no tap is on the
// stack: the dialog still shows in the frame of the failure, and a running mode stops with it.
struct UntappedFailure {
    const char* name;
    const char* script;
    const char* button;  // the mode started at the first line; null: a tap to the wait
};

class ScenarioUntappedErrorTest : public ScenarioErrorTest,
                                  public testing::WithParamInterface<UntappedFailure> {};

TEST_P(ScenarioUntappedErrorTest, ShowsTheDialogInTheFrameTheLineFails) {
    UseScript(GetParam().script);
    OpenChapter(1, 1, 1, 0);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    ASSERT_EQ(Dialog(), nullptr);
    if (GetParam().button) {
        Press(GetParam().button);
    } else {
        Tap();
    }
    // No tap from here on: the line that fails is run by the interpreter's own timer or animation.
    ASSERT_TRUE(StepUntil([this] { return Dialog() != nullptr; }, 10));
    EXPECT_NE(Message().find("スクリプトの2行目"), std::string::npos) << Message();
    EXPECT_NE(Message().find("not found label. value=nowhere"), std::string::npos) << Message();
    EXPECT_EQ(NovelManager::GetPlayMode(), NovelEngine::PlayMode::NORMAL);
    EXPECT_FALSE(Active("AutoPlayImage"));
    Key(Platform::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 1));
}

INSTANTIATE_TEST_SUITE_P(
    TimersAndAnimations, ScenarioUntappedErrorTest,
    testing::Values(UntappedFailure{"AutoPlayTimer", BROKEN, "AutoButton"},
                    UntappedFailure{"EndOfATimedWait",
                                    "テキスト\t\t一行目\tFirst\tPrimera\nウェイト\t0.5\nジャンプ\tnowhere\n",
                                    nullptr}),
    [](const testing::TestParamInfo<UntappedFailure>& test) { return std::string(test.param.name); });

TEST_F(ScenarioErrorTest, EscapeOnTheDialogLeadsHomeToo) {
    UseScript(BROKEN);
    OpenChapter(1, 1, 1, 1);
    ASSERT_TRUE(UntilPlaying());
    ASSERT_TRUE(UntilWaiting());
    Key(Platform::KeyCode::Return);
    ASSERT_NE(Dialog(), nullptr);
    Key(Platform::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 1));
}

TEST_F(ScenarioErrorTest, AChapterThatFailsAtItsFirstLineShowsTheDialogInsteadOfABlackScreen) {
    UseScript("背景表示\tnot-a-number\t1.0\nテキスト\t\t一行目\tFirst\tPrimera\n");
    OpenChapter(1, 1, 1, 0);
    ASSERT_TRUE(StepUntil([this] { return Dialog() != nullptr; }, 15));
    EXPECT_NE(Message().find("スクリプトの0行目"), std::string::npos) << Message();
    EXPECT_NE(Message().find("broken.txt:1"), std::string::npos) << Message();
    EXPECT_TRUE(Active("UICanvas"));
}

TEST_F(ScenarioErrorTest, AChapterWhoseScriptCannotBeReadShowsTheDialog) {
    ScenarioMainModel::debug = true;
    ScenarioMainModel::debugScript = temp.Path() / "missing.txt";
    OpenChapter(1, 1, 1, 0);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_NE(Message().find("missing.txt"), std::string::npos) << Message();
    EXPECT_EQ(NovelManager::GetContext(), nullptr);
    Key(Platform::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([this] { return Loaded("Download"); }, 1));
}

}  // namespace
}  // namespace Quenbrook::Testing
