// The first scene's controller: its button opens a dialog with two buttons.
#pragma once

#include <memory>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "app/welcome/WelcomeView.h"

namespace Quenbrook::UI {
class Dialog;
}

class WelcomeController : public Quenbrook::ControllerBase<Quenbrook::NullModel, WelcomeView> {
  public:
    void Initialize() override;
    void Start() override;

    // Opens the dialog (the button does this); "はい" quits the game, "いいえ" closes the dialog.
    void OpenDialog();
    Quenbrook::UI::Dialog* OpenDialogObject() const { return dialog_.get(); }

  private:
    std::shared_ptr<Quenbrook::UI::Dialog> dialog_;
};
