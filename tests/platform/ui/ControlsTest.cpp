// Text input with IME composition and limits, sliders, drop-downs, and the text control's line starts.
#include <gtest/gtest.h>

#include "platform/core/Utf16.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::UiWorldTest;

// Drives text fields, sliders and drop-downs through scripted input and checks both their values
// and the notifications they send, then checks how Text breaks lines. The input field fixture has
// separate Text children for the content and the placeholder, and its helpers push composition,
// text and key events that take effect at the next Step. Listeners store each reported value in a
// vector, so a test can check how often a control notified as well as with what.
class InputFieldTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* object = MakeBox("NameField", canvas, {300, 40});
        object->AddComponent<Image>();
        GameObject* label = MakeBox("Text", object, {300, 40});
        GameObject* hint = MakeBox("Placeholder", object, {300, 40});
        field = &object->AddComponent<InputField>();
        field->textComponent = &label->AddComponent<Text>();
        field->placeholder = &hint->AddComponent<Text>();
        field->characterLimit = 4;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        Step();
    }
    void Compose(const std::string& text) {
        // The length passed along is in UTF-16 units, not bytes: "やまだ" gives 3, although it takes
        // 9 bytes in UTF-8.
        input.Push(InputEvent::Composition(text, int(Utf16Length(text))));
    }
    void Commit(const std::string& text) {
        // The empty composition comes first so that composing is over when the text arrives. Keys
        // pushed after a Commit are then handled by the field and no longer left to the IME.
        input.Push(InputEvent::Composition(""));
        input.Push(InputEvent::Text(text));
    }
    void Key(KeyCode key) { input.Push(InputEvent::Key(InputEventType::KeyDown, key)); }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, JapaneseNameThroughComposition) {
    Tap({480, 270});
    ASSERT_TRUE(field->isFocused());
    Compose("やまだ");
    Step();
    EXPECT_EQ(field->text(), "");  // composing is not text yet
    EXPECT_EQ(field->textComponent.Get()->text, "やまだ");
    EXPECT_FALSE(field->placeholder.Get()->enabled);
    EXPECT_TRUE(changes.empty());
    Commit("山田");
    Step();
    EXPECT_EQ(field->text(), "山田");
    EXPECT_EQ(field->textComponent.Get()->text, "山田");
    // One commit gives exactly one change notification; clearing the composition before it adds
    // none.
    EXPECT_EQ(changes, std::vector<std::string>{"山田"});
    Key(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"山田"});
}

TEST_F(InputFieldTest, LimitCountsUtf16UnitsAndNeverSplitsAPair) {
    field->ActivateInputField();
    Commit("ab𠮷cd");  // 𠮷 is two units: a b 𠮷 = 4
    Step();
    EXPECT_EQ(field->text(), "ab𠮷");
    // Emptying the text from code leaves the field focused, so the next Commit is accepted without
    // activating it again.
    field->SetText("");
    Commit("abc𠮷");  // the pair would need units 4 and 5
    Step();
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndKeysWaitDuringComposition) {
    // A limit of 0 means no limit: the 3 units of "a𠮷" all go in.
    field->characterLimit = 0;
    field->ActivateInputField();
    Commit("a𠮷");
    Step();
    Compose("か");
    Key(KeyCode::Backspace);  // belongs to the IME while composing
    Step();
    EXPECT_EQ(field->text(), "a𠮷");
    // Ends the composition without adding text. The Backspace pushed next now belongs to the field
    // and removes 𠮷, both of its units at once.
    Commit("");
    Key(KeyCode::Backspace);
    Step();
    EXPECT_EQ(field->text(), "a");
    // Home puts the caret before the "a", so "z" is inserted in front and the result is "za", not
    // "az".
    Key(KeyCode::Home);
    Commit("z");
    Step();
    EXPECT_EQ(field->text(), "za");
}

TEST_F(InputFieldTest, TappingElsewhereEndsEditingAndTextIsIgnoredWithoutFocus) {
    Tap({480, 270});
    Commit("ab");
    Step();
    // (10, 10) is outside the field, which covers 330..630 x 250..290, so the tap takes the focus
    // away and onEndEdit reports the text.
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
    Commit("cd");
    Step();
    EXPECT_EQ(field->text(), "ab");
    EXPECT_TRUE(field->placeholder.Get()->enabled == false);
    // SetText refreshes the placeholder at once; no Step is needed before the check.
    field->SetText("");
    EXPECT_TRUE(field->placeholder.Get()->enabled);
}

// Sets up a slider from 0 to 100 in whole numbers over a track 200 wide, with a listener that
// records each reported value.
class SliderTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* object = MakeBox("BGMSlider", canvas, {200, 20});  // 380..580
        object->AddComponent<Image>();
        GameObject* area = MakeBox("Fill Area", object, {200, 20});
        fill = MakeBox("Fill", area, {0, 0});
        // With a zero sizeDelta the fill's size comes from its anchors alone, and the slider shows
        // its value by moving anchorMax.
        fill->Transform().sizeDelta = {0, 0};
        slider = &object->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->minValue = 0;
        slider->maxValue = 100;
        slider->wholeNumbers = true;
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        Step();
    }
    GameObject* fill = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFill) {
    // (430 - 380) / 200 = 0.25 of the track, which is 25 on the 0..100 range and 0.25 for the
    // fill's right anchor.
    PointerDown({430, 270});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(fill->Transform().anchorMax.x, 0.25f);
    PointerMove({531, 270});
    PointerMove({600, 270});  // beyond the end
    PointerUp({600, 270});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_EQ(values.back(), 100);
    // Values set from code are held to the range as well: 250 becomes 100.
    slider->SetValue(250);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    // 10.4 is rounded to 10 because of wholeNumbers, but no listener is called, so the last
    // recorded value is still 100.
    slider->SetValueWithoutNotify(10.4f);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(values.back(), 100);
}

TEST_F(UiWorldTest, DropdownShowsTheListAndTakesAChoice) {
    GameObject* canvas = MakeCanvas();
    GameObject* object = MakeBox("CharacterList", canvas, {200, 40}, {0, 100});  // 380..580 x 350..390
    object->AddComponent<Image>();
    GameObject* caption = MakeBox("Label", object, {200, 40});
    auto& dropdown = object->AddComponent<Dropdown>();
    dropdown.captionText = &caption->AddComponent<Text>();
    dropdown.itemHeight = 40;
    dropdown.AddOptions({"c01", "c02", "c03"});
    std::vector<int> chosen;
    dropdown.onValueChanged.AddListener([&](int i) { chosen.push_back(i); });
    Step();
    EXPECT_EQ(dropdown.captionText.Get()->text, "c01");
    Tap({480, 370});
    ASSERT_TRUE(dropdown.IsExpanded());
    ASSERT_NE(dropdown.ListScrollRect(), nullptr);
    // The list hangs from the control's lower edge at y 350. With items 40 high, the first covers
    // 310..350 and the second 270..310, so y 290 is the middle of the second.
    Tap({480, 350 - 40 - 20});  // the second item, below the control
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(dropdown.captionText.Get()->text, "c02");
    Step();
    Tap({480, 370});
    Tap({900, 50});  // elsewhere: closes without a choice
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
}

// At font size 10 each character is 10 wide, so a box of 30 holds three per line. "あいうえお" breaks
// after 3, and "か" follows the line break at index 5, giving 0, 3, 6. The starts count characters,
// not UTF-8 bytes. The preferred width ignores wrapping (5 x 10 = 50), while the preferred height
// counts the three wrapped lines.
TEST_F(UiWorldTest, TextControlReportsLineStartsAndPreferredSize) {
    GameObject* box = MakeBox("TextBox", MakeCanvas(), {30, 100});
    Text& text = box->AddComponent<Text>();
    text.fontSize = 10;
    text.text = "あいうえお\nか";
    EXPECT_EQ(text.LineStarts(), (std::vector<uint32_t>{0, 3, 6}));
    EXPECT_FLOAT_EQ(text.preferredWidth(), 50);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 30);
    text.text = "ab";
    EXPECT_EQ(text.LineStarts(), (std::vector<uint32_t>{0}));
    // LayoutFor lays out a string passed to it at a given size, here again three characters per 30
    // wide.
    const TextLayoutResult other = text.LayoutFor("abcdef", 30, 96);
    EXPECT_EQ(other.LineStarts(), (std::vector<uint32_t>{0, 3}));
    // Narrowing the box to 20 leaves two characters per line, and LineStarts follows without a
    // Step.
    box->Transform().sizeDelta = {20, 100};
    text.text = "abc";
    EXPECT_EQ(text.LineStarts(), (std::vector<uint32_t>{0, 2}));
}

}  // namespace
}  // namespace Quenbrook::Platform
