// The dialog a screen keeps: its looks, its texts by key, and what its buttons do around the owner's life.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Dialog.h"
#include "app/localization/LocalizeText.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/ScreenDialog.h"
#include "screens/ScreenTestSupport.h"
#include "screens/menu/DialogProbe.h"

namespace Quenbrook::Testing {
namespace {

class ScreenDialogTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Open();
        SetLanguage(LanguageCode::English);
    }

    // The button object of the dialog's `index`th button, kept by id across frames.
    static Platform::Ref<Platform::Button> ButtonOf(UI::Dialog& dialog, size_t index) {
        return dialog.button.at(index).Get()->GetComponent<Platform::Button>();
    }
    static void Press(UI::Dialog& dialog, size_t index) { ButtonOf(dialog, index).Get()->Press(); }
};

TEST_F(ScreenDialogTest, EachLookHasItsOwnPictures) {
    struct Case {
        ScreenDialog::Look look;
        bool gameWindow;     // the common dialog picture behind the window
        bool buttonPicture;  // a picture of its own on each button
        const char* buttonTexture;
    };
    for (const Case& c :
         std::vector<Case>{{ScreenDialog::Look::Game, true, true, nullptr},
                           {ScreenDialog::Look::Plain, false, false, nullptr},
                           {ScreenDialog::Look::PlainTinted, false, true, "start_dialog_button"}}) {
        SCOPED_TRACE(int(c.look));
        ScreenDialog dialog(c.look);
        dialog.ShowKeys(LocalizeText::ID_CONFIRM, LocalizeText::ID_ERROR,
                        {{LocalizeText::ID_CLOSE, nullptr}});
        UI::Dialog* open = dialog.Open();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(dynamic_cast<::Dialog*>(open) != nullptr, c.look == ScreenDialog::Look::Game);
        EXPECT_EQ(open->setting.backgroundImage != nullptr, c.gameWindow);
        ASSERT_EQ(open->setting.buttonImage != nullptr, c.buttonPicture);
        if (c.buttonTexture) {
            EXPECT_EQ(open->setting.buttonImage->texture->Name(), c.buttonTexture);
        }
    }
}

TEST_F(ScreenDialogTest, TextsAreLookedUpInTheMainLanguageWithTheButtonsInOrder) {
    ScreenDialog dialog;
    const ScreenDialog::Buttons yesNo = {{LocalizeText::ID_NO, nullptr}, {LocalizeText::ID_YES, nullptr}};

    dialog.ShowKeys(LocalizeText::ID_CLOSE, LocalizeText::ID_CONFIRM, yesNo);
    EXPECT_EQ(DialogProbe::Message(dialog.Open()), "Close");
    EXPECT_EQ(DialogProbe::Title(dialog.Open()), "Confirmation");
    EXPECT_EQ(DialogProbe::Buttons(dialog.Open()), (std::vector<std::string>{"No", "Yes"}));

    // The message as given, an empty title key for no title, and the main language followed at each show.
    SetLanguage(LanguageCode::Spanish);
    dialog.Show("line one\nline two", "", yesNo);
    EXPECT_EQ(DialogProbe::Message(dialog.Open()), "line one\nline two");
    EXPECT_EQ(DialogProbe::Title(dialog.Open()), "");
    EXPECT_EQ(DialogProbe::Buttons(dialog.Open()),
              (std::vector<std::string>{ScreenDialog::Text(LocalizeText::ID_NO),
                                        ScreenDialog::Text(LocalizeText::ID_YES)}));
    EXPECT_EQ(DialogProbe::Buttons(dialog.Open()).back(), "Sí");

    // Texts already in a language are shown as they are.
    dialog.ShowTexts("¿Usar este idioma?", "Idioma", {{"No", nullptr}, {"Sí", nullptr}});
    EXPECT_EQ(DialogProbe::Message(dialog.Open()), "¿Usar este idioma?");
    EXPECT_EQ(DialogProbe::Title(dialog.Open()), "Idioma");
    EXPECT_EQ(DialogProbe::Buttons(dialog.Open()), (std::vector<std::string>{"No", "Sí"}));
}

TEST_F(ScreenDialogTest, OneDialogAtATime) {
    ScreenDialog dialog;
    dialog.Show("first", LocalizeText::ID_CONFIRM, {{LocalizeText::ID_CLOSE, nullptr}});
    const Platform::Ref<Platform::GameObject> first = dialog.Open()->baseObject;
    dialog.Show("second", LocalizeText::ID_CONFIRM, {{LocalizeText::ID_CLOSE, nullptr}});
    Frames(1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(DialogProbe::Message(dialog.Open()), "second");

    dialog.Close();
    EXPECT_EQ(dialog.Open(), nullptr);
    dialog.Close();  // nothing open: nothing to do
    EXPECT_EQ(dialog.Open(), nullptr);
}

TEST_F(ScreenDialogTest, AButtonClosesTheDialogBeforeItsAction) {
    ScreenDialog dialog;
    std::vector<std::string> ran;
    bool openDuringAction = true;
    dialog.Show("ask", LocalizeText::ID_CONFIRM,
                {{LocalizeText::ID_NO, nullptr}, {LocalizeText::ID_YES, [&] {
                                                      openDuringAction = dialog.Open() != nullptr;
                                                      ran.push_back("yes");
                                                  }}});
    Press(*dialog.Open(), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
    EXPECT_FALSE(openDuringAction);
    EXPECT_EQ(dialog.Open(), nullptr);

    // A button without an action only closes.
    dialog.Show("ask", LocalizeText::ID_CONFIRM, {{LocalizeText::ID_NO, nullptr}});
    Press(*dialog.Open(), 0);
    EXPECT_EQ(dialog.Open(), nullptr);
}

TEST_F(ScreenDialogTest, AnActionMayShowTheNextDialog) {
    // As a retry does: the dialog the action shows stays open.
    ScreenDialog dialog;
    int tries = 0;
    std::function<void()> ask = [&] {
        ++tries;
        dialog.Show("try " + std::to_string(tries), LocalizeText::ID_ERROR, {{LocalizeText::ID_RETRY, ask}});
    };
    ask();
    Press(*dialog.Open(), 0);
    Frames(1);
    ASSERT_NE(dialog.Open(), nullptr);
    EXPECT_EQ(DialogProbe::Message(dialog.Open()), "try 2");
    EXPECT_EQ(dialog.Open()->button.size(), 1u);
}

TEST_F(ScreenDialogTest, NoActionRunsOnceTheOwnerIsGone) {
    auto owner = std::make_unique<ScreenDialog>();
    int ran = 0;
    owner->Show("ask", LocalizeText::ID_CONFIRM, {{LocalizeText::ID_YES, [&] { ++ran; }}});
    const Platform::Ref<Platform::Button> yes = ButtonOf(*owner->Open(), 0);
    owner.reset();

    // The closed dialog's button stays until the end of the frame: a press on it then does nothing.
    ASSERT_NE(yes.Get(), nullptr);
    yes.Get()->Press();
    Frames(1);
    EXPECT_EQ(yes.Get(), nullptr);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace Quenbrook::Testing
