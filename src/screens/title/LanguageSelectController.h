// The language choice of a first start: the player confirms the language in it, which becomes the main
// text language (the second one Japanese, or English for a Japanese player) and is saved at once.
#pragma once

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "screens/ScreenDialog.h"
#include "screens/title/LanguageSelectView.h"

class LanguageSelectController : public Quenbrook::ControllerBase<Quenbrook::NullModel, LanguageSelectView> {
  public:
    void Initialize() override;

    // Asks in the chosen language whether to use it.
    void OnSubmit();
    // Sets and saves the languages, then the terms.
    void OnOK();

    // The second language for a main language: English for Japanese, Japanese for any other.
    static Quenbrook::LanguageCode SubLanguageFor(Quenbrook::LanguageCode main);

    const ScreenDialog& Dialog() const { return dialog_; }

  private:
    ScreenDialog dialog_{ScreenDialog::Look::PlainTinted};
    bool leaving_ = false;
};
