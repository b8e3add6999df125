// The name entry, laid over the scenario screen or the option screen: the heroine's name typed into the
// field (through the platform's text input and IME), checked, confirmed, written to the global save, and
// the screen closed. Opened from anywhere but the option screen, confirming also stops the music.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "screens/ScreenDialog.h"
#include "screens/menu/name/NameView.h"

class NameController : public Quenbrook::ControllerBase<Quenbrook::ModelBase, NameView> {
  public:
    static constexpr const char* SCENE_NAME = "Name";
    static constexpr int CANVAS_SORTING_ORDER = 200;  // above every screen it is laid over

    std::string setName;    // the text being edited
    std::string fromScene;  // the scene manager's fromScene when the screen started

    // Puts "MainCanvas" and "NameCanvas" on top, fills the field with the stored name (or the default
    // heroine name in the main language) and its placeholder, and binds the field and "DecisionButton".
    void Initialize() override;

    // Trims the name; a wrong length or a character the name cannot hold is refused in a dialog (the
    // screen stays), any other name is asked about ("No" goes back to editing, "Yes" keeps it).
    void OnDecisionClick();
    // Keeps the name in the global record and writes it; stops the music unless opened from the option
    // screen; closes the screen. A failed write says so (retry, or go on with the name kept in memory).
    void OnOK();

    // The dialog now open; null when none is.
    Quenbrook::UI::Dialog* OpenDialog() const { return dialog_.Open(); }

  private:
    void SetSortingOrder(const char* canvasName);
    void Finish();

    ScreenDialog dialog_;
    bool closing_ = false;
};
