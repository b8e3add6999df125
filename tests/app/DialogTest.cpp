// The message dialog: its objects, texts, buttons and actions, its sizing around the message, show/close.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/SceneObjectUtil.h"
#include "app/ui/Dialog.h"
#include "platform/core/Errors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Testing {
namespace {

using UI::Dialog;
using UI::DialogButton;

// Builds message dialogs in the test world and checks their object tree, button actions, layout
// sizes and lifetime. Sizes and press positions are read from the laid-out objects, so the tests
// that need them step the engine before measuring or tapping. The last two tests cover both orders
// of destruction: the dialog freed before its scene objects, and the scene objects freed before
// the dialog.
class DialogTest : public AppWorldTest {
  protected:
    static std::string TextOf(Platform::GameObject* object) {
        return object->GetComponent<Platform::Text>()->text;
    }
    static Platform::Vector2 Size(Platform::GameObject* object) {
        const Platform::Rect box = object->Transform().rect();
        return {box.width, box.height};
    }
    // The centre of an object in root pixels, for pressing it.
    static Platform::Vector2 Centre(Platform::GameObject* object) {
        const Platform::Rect box = object->Transform().WorldRect();
        // The press point is worked out from the world rectangle: a box at x = 100 that is 150
        // wide is pressed at x = 175.
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void Tap(Platform::Vector2 at) {
        Push(Platform::InputEventType::PointerDown, at);
        Push(Platform::InputEventType::PointerUp, at);
        // Press and release are queued together and reach the engine in the same frame, which is
        // enough for a button to run its action.
        Step();
    }
};

TEST_F(DialogTest, CreateBuildsTheNamedObjectsWithTheTextsAndStaysHiddenUntilShown) {
    Dialog dialog;
    dialog.Create("本文", "確認", {DialogButton("はい", [] {}), DialogButton("いいえ", [] {})});
    ASSERT_NE(dialog.baseObject.Get(), nullptr);
    EXPECT_FALSE(dialog.baseObject.Get()->activeSelf());
    EXPECT_EQ(dialog.baseObject.Get()->name, "Dialog");
    EXPECT_EQ(dialog.baseObject.Get()->GetComponent<Platform::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(dialog.overlay.Get()->name, "Overlay");
    EXPECT_EQ(dialog.overlay.Get()->GetComponent<Platform::Image>()->color.a, 0.3f);
    EXPECT_EQ(dialog.window.Get()->name, "Window");
    EXPECT_EQ(dialog.baseObject.Get()->Find("Window/Title"), dialog.title.Get());
    EXPECT_EQ(dialog.baseObject.Get()->Find("Window/Message"), dialog.message.Get());
    EXPECT_EQ(TextOf(dialog.title.Get()), "確認");
    EXPECT_EQ(TextOf(dialog.message.Get()), "本文");
    // Stops the test here if the count is wrong, because the lines below index both buttons.
    ASSERT_EQ(dialog.button.size(), 2u);
    EXPECT_EQ(dialog.baseObject.Get()->Find("Window/Buttons/Button01"), dialog.button[0].Get());
    EXPECT_EQ(dialog.baseObject.Get()->Find("Window/Buttons/Button02"), dialog.button[1].Get());
    EXPECT_EQ(TextOf(dialog.button[1].Get()->Find("Text")), "いいえ");
    dialog.Show();
    EXPECT_TRUE(dialog.baseObject.Get()->activeSelf());
}

TEST_F(DialogTest, PressingAButtonRunsItsActionWhichClosesTheDialog) {
    auto dialog = std::make_shared<Dialog>();
    int yes = 0, no = 0;
    // The button's action reaches the dialog through a weak pointer, so capturing it adds no
    // further owner.
    std::weak_ptr<Dialog> weak = dialog;
    dialog->Show("本文", "確認", {DialogButton("はい", [&] { ++yes; }), DialogButton("いいえ", [&, weak] {
                                      ++no;
                                      weak.lock()->Close();
                                  })});
    Step(2);  // laid out
    Platform::GameObject* base = dialog->baseObject.Get();
    // Closing destroys the object, after which the base pointer must not be followed; the id can
    // still be looked up to show that it is gone.
    const uint64_t baseId = base->Id();
    Tap(Centre(dialog->button[0].Get()));
    EXPECT_EQ(yes, 1);
    Tap({5, 5});  // outside the window: the overlay takes it
    // The first button already brought the sum to 1, so an unchanged sum proves that the tap
    // outside ran neither action.
    EXPECT_EQ(yes + no, 1);
    Tap(Centre(dialog->button[1].Get()));
    EXPECT_EQ(no, 1);
    Step();
    EXPECT_EQ(Platform::GameObject::FromId(baseId), nullptr);
    EXPECT_EQ(dialog->baseObject.Get(), nullptr);
    // A closed dialog has no objects left, so Show fails just as it does before Create.
    EXPECT_THROW(dialog->Show(), ScriptDataException);
}

TEST_F(DialogTest, ShowBeforeCreateIsAnError) {
    Dialog dialog;
    // Caught by hand instead of with EXPECT_THROW because the message text is checked too.
    try {
        dialog.Show();
        FAIL() << "no error";
    } catch (const ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "not create dialog");
    }
}

TEST_F(DialogTest, WindowFitsTheButtonRowAndTheMessage) {
    // The fixed test font: every character is as wide and as tall as the font size (24).
    Dialog two;
    two.Show("短い", "", {DialogButton("A", [] {}), DialogButton("B", [] {})});
    Step(2);
    // Two characters of 24 pixels each.
    EXPECT_EQ(Size(two.message.Get()).x, 48);
    // Each button is 150 wide with a gap of 50 between them, which makes a row of 350.
    EXPECT_EQ(Size(two.buttonGroup.Get()).x, 150 * 2 + 50);
    EXPECT_EQ(Size(two.buttonGroup.Get()).y, 60);
    // The wider of row and message decides the width: 350 beats 48, and 40 of margin gives 390.
    EXPECT_EQ(Size(two.window.Get()).x, 350 + 40);
    // Of these parts only the 24, the height of the single message line, changes with the text;
    // the sum is 229.
    EXPECT_EQ(Size(two.window.Get()).y, 50 + 15 + 24 + 60 + 60 + 20);
    EXPECT_EQ(two.message.Get()->Transform().anchoredPosition.y, 15);
    EXPECT_EQ(Size(two.button[0].Get()).x, 150);
    EXPECT_EQ(Size(two.button[0].Get()).y, 60);

    Dialog one;
    one.Show("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", "", {DialogButton("OK", [] {})});
    Step(2);
    EXPECT_EQ(Size(one.buttonGroup.Get()).x, 150);
    // The message has 30 characters, so it is 720 wide against a row of 150, and the window
    // becomes 760.
    EXPECT_EQ(Size(one.message.Get()).x, 30 * 24);
    EXPECT_EQ(Size(one.window.Get()).x, 30 * 24 + 40);  // a long message widens the window

    Dialog lines;
    lines.Show("一行目\n二行目\n三行目", "", {DialogButton("OK", [] {})});
    Step(2);
    EXPECT_EQ(Size(lines.message.Get()).y, 3 * 24);
    // Two more lines add 48 pixels to the 229 of the one-line window, giving 277.
    EXPECT_EQ(Size(lines.window.Get()).y, 50 + 15 + 72 + 60 + 60 + 20);
}

TEST_F(DialogTest, ButtonSpriteReplacesTheButtonPicture) {
    auto sprite = std::make_shared<Platform::Sprite>();
    Dialog dialog;
    dialog.Create("m", "t",
                  {DialogButton(
                       "A", [] {}, sprite),
                   DialogButton("B", [] {})});
    EXPECT_EQ(dialog.button[0].Get()->GetComponent<Platform::Image>()->sprite, sprite);
    EXPECT_EQ(dialog.button[1].Get()->GetComponent<Platform::Image>()->sprite, nullptr);
    // A button without a sprite of its own keeps a sliced image with no sprite set.
    EXPECT_EQ(dialog.button[1].Get()->GetComponent<Platform::Image>()->type, Platform::ImageType::Sliced);
}

TEST_F(DialogTest, DialogObjectMayGoBeforeItsObjects) {
    // Held by pointer so that the test can free the dialog while its objects stay in the scene.
    auto dialog = std::make_unique<Dialog>();
    dialog->Show("m", "t", {DialogButton("A", [] {})});
    Step(2);
    Platform::GameObject* message = dialog->message.Get();
    Platform::GameObject* window = dialog->window.Get();
    const float width = Size(window).x;
    dialog.reset();
    // The 30 characters need 720 pixels, far more than the window's 190, so a handler that still
    // ran would visibly widen the window.
    message->GetComponent<Platform::Text>()->SetText("a much longer text than before");
    Step(2);  // the size notification no longer reaches the freed dialog
    EXPECT_GT(Size(message).x, width);
    EXPECT_EQ(Size(window).x, width);
}

TEST_F(DialogTest, ObjectsMayGoBeforeTheDialogObject) {
    Dialog dialog;
    dialog.Show("m", "t", {DialogButton("A", [] {})});
    Step(2);
    const Platform::Scene& scene = Platform::SceneLoader::GetActiveScene();
    Platform::GameObject* window = SceneObjectUtil::Find(scene, "Window");
    const float width = Size(window).x;
    // Removes only the row; window and message stay, so the dialog can still be told of a new
    // message size.
    Platform::GameObject::Destroy(SceneObjectUtil::Find(scene, "Buttons"));
    Step(2);  // the button row is freed
    SceneObjectUtil::Find(scene, "Message")->GetComponent<Platform::Text>()->SetText("a much longer text");
    Step(2);  // the message's new size reaches the dialog, which has no row to fit any more
    // The text is now 432 pixels wide, yet without a row the fitting is left out and the window
    // keeps its old width.
    EXPECT_EQ(Size(window).x, width);

    Platform::GameObject::Destroy(SceneObjectUtil::Find(scene, "Dialog"));  // all of it, as with its scene
    Step(2);
    EXPECT_THROW(dialog.Show(), ScriptDataException);
    // Close must also cope with objects that are already gone: it returns without throwing and the
    // base reference stays empty.
    dialog.Close();
    EXPECT_EQ(dialog.baseObject.Get(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Testing
