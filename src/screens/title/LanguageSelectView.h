// The language choice's view: the drop-down of the three languages, each in its own name, and the button
// and notice pictures in the language chosen in it.
#pragma once

#include "app/ViewBase.h"

namespace Quenbrook::Platform {
class Dropdown;
}

class LanguageSelectView : public Quenbrook::ViewBase {
  public:
    LanguageSelectView();

    // Fills the drop-down in language-index order, starts it on the device's language (English for any
    // other) and shows the pictures in the language chosen whenever the choice changes.
    void Initialize() override;
    // The language chosen in the drop-down.
    Quenbrook::LanguageCode SelectedLanguage() const;
    // The drop-down's first value for a device language: its language index minus one, or English's.
    static int InitialValue(Quenbrook::LanguageCode systemLanguage);

    Quenbrook::Platform::Dropdown& Language() const;
};

// The keys of the language choice.
struct LanguageSelect {
    static constexpr const char* ID_CONFIRM = "0009-0002";
};
