// The first scene's controller: its button opens a dialog with two buttons, and when a damaged save file
// was set aside at start-up it tells the player once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "app/welcome/WelcomeView.h"

namespace Quenbrook::UI {
class Dialog;
}

class WelcomeController : public Quenbrook::ControllerBase<Quenbrook::NullModel, WelcomeView> {
  public:
    // The save data was damaged: the game starts with new data and kept the damaged files.
    static constexpr const char* ID_SAVEDATA_DAMAGED = "0007-0010";

    void Initialize() override;
    void Start() override;

    // Opens the dialog (the button does this); "はい" quits the game, "いいえ" closes the dialog.
    void OpenDialog();
    Quenbrook::UI::Dialog* OpenDialogObject() const { return dialog_.get(); }

  private:
    // In the player's language, with one button that closes it; shown when save files were set aside
    // since the last notice.
    void ShowDamagedSaveNotice();
    // One dialog at a time; a button without an action closes the dialog.
    void ShowDialog(const std::string& message, const std::string& title,
                    const std::vector<std::pair<std::string, std::function<void()>>>& buttons);

    std::shared_ptr<Quenbrook::UI::Dialog> dialog_;
};
