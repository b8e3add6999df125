// The text input control: typed and IME-composed text, a character limit in UTF-16 units, placeholder.
#pragma once

#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/KeyboardHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

class Graphic;
class Text;

// A single-line field. While focused it takes keys and text from the event system; an IME composition
// (Japanese names are typed this way) is shown at the caret and becomes text only when committed. The
// composition does not count against the limit; committed text beyond the limit is cut off (never in
// the middle of a surrogate pair).
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
  public:
    Ref<Text> textComponent;   // shows the text (and the composition)
    Ref<Graphic> placeholder;  // shown while there is neither text nor composition
    int characterLimit = 0;    // UTF-16 units; 0: no limit

    // Raised with the text after every change (typing, deleting, SetText).
    UiEvent<const std::string&> onValueChanged;
    // Raised with the text when editing ends (Return, Escape, focus lost).
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    const std::string& CompositionString() const { return composition_; }
    // Caret position in UTF-16 units.
    int CaretPosition() const { return caret_; }
    bool isFocused() const { return focused_; }

    // Takes the focus: keys and text go here, the platform's text input is started.
    void ActivateInputField();
    void DeactivateInputField();

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnKeyDown(KeyCode key) override;
    void OnTextInput(const std::string& text) override;
    void OnComposition(const std::string& text, int cursor) override;
    void OnDeselect() override { DeactivateInputField(); }

  private:
    void Insert(std::u16string units);
    void Changed();
    void UpdateDisplay();
    std::u16string Limited(std::u16string value) const;

    std::string text_;
    std::u16string units_;
    std::string composition_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace Quenbrook::Platform
