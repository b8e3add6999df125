// The message dialog: its objects, texts, buttons and actions, its sizing around the message, show/close.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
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
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void Tap(Platform::Vector2 at) {
        Push(Platform::InputEventType::PointerDown, at);
        Push(Platform::InputEventType::PointerUp, at);
        Step();
    }
};

TEST_F(DialogTest, CreateBuildsTheNamedObjectsWithTheTextsAndStaysHiddenUntilShown) {
    Dialog dialog;
    dialog.Create("本文", "確認", {DialogButton("はい", [] {}), DialogButton("いいえ", [] {})});
    ASSERT_NE(dialog.baseObject, nullptr);
    EXPECT_FALSE(dialog.baseObject->activeSelf());
    EXPECT_EQ(dialog.baseObject->name, "Dialog");
    EXPECT_EQ(dialog.baseObject->GetComponent<Platform::Canvas>()->sortingOrder, 1000);
    EXPECT_EQ(dialog.overlay->name, "Overlay");
    EXPECT_EQ(dialog.overlay->GetComponent<Platform::Image>()->color.a, 0.3f);
    EXPECT_EQ(dialog.window->name, "Window");
    EXPECT_EQ(dialog.baseObject->Find("Window/Title"), dialog.title);
    EXPECT_EQ(dialog.baseObject->Find("Window/Message"), dialog.message);
    EXPECT_EQ(TextOf(dialog.title), "確認");
    EXPECT_EQ(TextOf(dialog.message), "本文");
    ASSERT_EQ(dialog.button.size(), 2u);
    EXPECT_EQ(dialog.baseObject->Find("Window/Buttons/Button01"), dialog.button[0]);
    EXPECT_EQ(dialog.baseObject->Find("Window/Buttons/Button02"), dialog.button[1]);
    EXPECT_EQ(TextOf(dialog.button[1]->Find("Text")), "いいえ");
    dialog.Show();
    EXPECT_TRUE(dialog.baseObject->activeSelf());
}

TEST_F(DialogTest, PressingAButtonRunsItsActionWhichClosesTheDialog) {
    auto dialog = std::make_shared<Dialog>();
    int yes = 0, no = 0;
    std::weak_ptr<Dialog> weak = dialog;
    dialog->Show("本文", "確認", {DialogButton("はい", [&] { ++yes; }), DialogButton("いいえ", [&, weak] {
                                      ++no;
                                      weak.lock()->Close();
                                  })});
    Step(2);  // laid out
    Platform::GameObject* base = dialog->baseObject;
    const uint64_t baseId = base->Id();
    Tap(Centre(dialog->button[0]));
    EXPECT_EQ(yes, 1);
    Tap({5, 5});  // outside the window: the overlay takes it
    EXPECT_EQ(yes + no, 1);
    Tap(Centre(dialog->button[1]));
    EXPECT_EQ(no, 1);
    Step();
    EXPECT_EQ(Platform::GameObject::FromId(baseId), nullptr);
    EXPECT_EQ(dialog->baseObject, nullptr);
    EXPECT_THROW(dialog->Show(), ScriptDataException);
}

TEST_F(DialogTest, ShowBeforeCreateIsAnError) {
    Dialog dialog;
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
    EXPECT_EQ(Size(two.message).x, 48);
    EXPECT_EQ(Size(two.buttonGroup).x, 150 * 2 + 50);
    EXPECT_EQ(Size(two.buttonGroup).y, 60);
    EXPECT_EQ(Size(two.window).x, 350 + 40);
    EXPECT_EQ(Size(two.window).y, 50 + 15 + 24 + 60 + 60 + 20);
    EXPECT_EQ(two.message->Transform().anchoredPosition.y, 15);
    EXPECT_EQ(Size(two.button[0]).x, 150);
    EXPECT_EQ(Size(two.button[0]).y, 60);

    Dialog one;
    one.Show("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", "", {DialogButton("OK", [] {})});
    Step(2);
    EXPECT_EQ(Size(one.buttonGroup).x, 150);
    EXPECT_EQ(Size(one.message).x, 30 * 24);
    EXPECT_EQ(Size(one.window).x, 30 * 24 + 40);  // a long message widens the window

    Dialog lines;
    lines.Show("一行目\n二行目\n三行目", "", {DialogButton("OK", [] {})});
    Step(2);
    EXPECT_EQ(Size(lines.message).y, 3 * 24);
    EXPECT_EQ(Size(lines.window).y, 50 + 15 + 72 + 60 + 60 + 20);
}

TEST_F(DialogTest, ButtonSpriteReplacesTheButtonPicture) {
    auto sprite = std::make_shared<Platform::Sprite>();
    Dialog dialog;
    dialog.Create("m", "t",
                  {DialogButton(
                       "A", [] {}, sprite),
                   DialogButton("B", [] {})});
    EXPECT_EQ(dialog.button[0]->GetComponent<Platform::Image>()->sprite, sprite);
    EXPECT_EQ(dialog.button[1]->GetComponent<Platform::Image>()->sprite, nullptr);
    EXPECT_EQ(dialog.button[1]->GetComponent<Platform::Image>()->type, Platform::ImageType::Sliced);
}

TEST_F(DialogTest, DialogObjectMayGoBeforeItsObjects) {
    auto dialog = std::make_unique<Dialog>();
    dialog->Show("m", "t", {DialogButton("A", [] {})});
    Step(2);
    Platform::GameObject* message = dialog->message;
    Platform::GameObject* window = dialog->window;
    const float width = Size(window).x;
    dialog.reset();
    message->GetComponent<Platform::Text>()->SetText("a much longer text than before");
    Step(2);  // the size notification no longer reaches the freed dialog
    EXPECT_GT(Size(message).x, width);
    EXPECT_EQ(Size(window).x, width);
}

}  // namespace
}  // namespace Quenbrook::Testing
