// Text input editing: insertion at the caret, deletion by whole characters, limits, composition.
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/core/Utf16.h"
#include "platform/input/TextInputService.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Platform {

namespace {
// Edits one line of text held in two forms: units_ in UTF-16, in which the caret and the limit
// count, and text_, its UTF-8 copy for callers and display. Each edit changes units_ first, then
// re-encodes text_ and refreshes the display. Typing and deleting end in Changed, which also
// raises onValueChanged. Keys, typed text and compositions are ignored until ActivateInputField
// sets the focus, and DeactivateInputField ends the session.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
// A character outside the 16-bit range is a high unit followed by a low one: U+1F600 is D83D DE00.
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
}  // namespace

std::u16string InputField::Limited(std::u16string value) const {
    std::erase_if(value, [](char16_t unit) { return unit == u'\n' || unit == u'\r'; });
    if (characterLimit > 0 && value.size() > size_t(characterLimit)) {
        size_t keep = size_t(characterLimit);
        // With a limit of 3, "ab" plus a surrogate pair is 4 units; the third is a high half, so
        // only "ab" stays.
        if (IsHighSurrogate(value[keep - 1])) {
            --keep;  // half a character would be an invalid string
        }
        value.resize(keep);
    }
    return value;
}

void InputField::SetTextWithoutNotify(std::string value) {
    units_ = Limited(ToUtf16(value));
    text_ = ToUtf8(units_);
    // A shorter text pulls the caret back to its end; otherwise the caret stays where it was.
    caret_ = std::min(caret_, int(units_.size()));
    UpdateDisplay();
}

void InputField::SetText(std::string value) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the limit is applied, so a value that is cut down to the current text raises
    // nothing.
    if (text_ != before) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::Awake() {
    Selectable::Awake();
    UpdateDisplay();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // A repeated call while focused leaves the caret where the user put it.
    if (!focused_) {
        focused_ = true;
        caret_ = int(units_.size());
        TextInputService::Start(Transform().WorldRect());
    }
    if (EventSystem::CurrentSelected() != &gameObject()) {
        EventSystem::SetSelected(&gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the selection changes: an OnDeselect that comes back here then stops at the
    // check above, and onEndEdit is raised once. An unfinished composition is dropped, not
    // committed.
    focused_ = false;
    composition_.clear();
    TextInputService::Stop();
    if (EventSystem::CurrentSelected() == &gameObject()) {
        EventSystem::SetSelected(nullptr);
    }
    UpdateDisplay();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Insert(std::u16string units) {
    std::erase_if(units, [](char16_t unit) { return unit == u'\n' || unit == u'\r'; });
    if (characterLimit > 0) {
        // The limit can be lower than the present length, hence the floor of 0. Only the new units
        // are cut, never the existing text: with limit 5 and 4 units held, "xyz" adds just "x",
        // and a surrogate pair adds nothing.
        const size_t room = size_t(std::max(0, characterLimit - int(units_.size())));
        if (units.size() > room) {
            units.resize(room);
            if (!units.empty() && IsHighSurrogate(units.back())) {
                units.pop_back();
            }
        }
    }
    if (units.empty()) {
        return;
    }
    units_.insert(size_t(caret_), units);
    caret_ += int(units.size());
    Changed();
}

void InputField::Changed() {
    text_ = ToUtf8(units_);
    UpdateDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(const std::string& typed) {
    if (!focused_) {
        return;
    }
    // Cleared first, so that the refresh inside Insert doesn't show the composition beside its
    // committed text.
    composition_.clear();
    Insert(ToUtf16(typed));
    // Insert returns without a refresh when nothing fits; this one still takes the ended
    // composition off the display.
    UpdateDisplay();
}

void InputField::OnComposition(const std::string& composing, int) {
    if (!focused_) {
        return;
    }
    composition_ = composing;
    UpdateDisplay();
}

void InputField::OnKeyDown(KeyCode key) {
    if (!focused_ || !composition_.empty()) {
        return;  // while composing, the IME owns the editing keys
    }
    const int size = int(units_.size());
    switch (key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                // Both halves of a pair go together; erasing one would leave an invalid string.
                const int width = caret_ >= 2 && IsLowSurrogate(units_[size_t(caret_ - 1)]) &&
                                          IsHighSurrogate(units_[size_t(caret_ - 2)])
                                      ? 2
                                      : 1;
                units_.erase(size_t(caret_ - width), size_t(width));
                caret_ -= width;
                Changed();
            }
            break;
        case KeyCode::Delete:
            if (caret_ < size) {
                const int width = caret_ + 1 < size && IsHighSurrogate(units_[size_t(caret_)]) ? 2 : 1;
                units_.erase(size_t(caret_), size_t(width));
                Changed();
            }
            break;
        case KeyCode::Left:
            // The caret also passes a pair in one step: from 3 to 1 when units 1 and 2 form one.
            caret_ =
                std::max(0, caret_ - (caret_ >= 2 && IsLowSurrogate(units_[size_t(caret_ - 1)]) ? 2 : 1));
            break;
        case KeyCode::Right:
            caret_ =
                std::min(size, caret_ + (caret_ < size && IsHighSurrogate(units_[size_t(caret_)]) ? 2 : 1));
            break;
        case KeyCode::Home:
            caret_ = 0;
            break;
        case KeyCode::End:
            caret_ = size;
            break;
        case KeyCode::Return:
        // Escape keeps the edited text, just as Return does.
        case KeyCode::Escape:
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::UpdateDisplay() {
    if (Text* shown = textComponent.Get()) {
        if (composition_.empty()) {
            shown->text = text_;
        } else {
            // The composition is spliced in for display only; text_ and units_ stay as they are.
            // "abc" with the caret at 1 and composition "X" shows "aXbc". The caret is capped
            // because substr throws on a start beyond the end.
            const size_t caret = size_t(std::min(caret_, int(units_.size())));
            shown->text = ToUtf8(units_.substr(0, caret)) + composition_ + ToUtf8(units_.substr(caret));
        }
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->enabled = text_.empty() && composition_.empty();
    }
    Redraw::Mark();
}

}  // namespace Quenbrook::Platform
