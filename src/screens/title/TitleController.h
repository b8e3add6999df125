// The title screen: a tap anywhere on the picture goes on to the language choice on a first start, the
// terms when they were not accepted up to today, else the download check; the data transfer button opens
// the account connection. A damaged save file set aside at start-up is told here once.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "screens/ScreenDialog.h"
#include "screens/title/TitleView.h"

class TitleController : public Quenbrook::ControllerBase<Quenbrook::NullModel, TitleView> {
  public:
    // The save data was damaged: the game starts with new data and kept the damaged files.
    static constexpr const char* ID_SAVEDATA_DAMAGED = "0007-0010";

    // Binds the tap to "Background" and "TitleLogo", the version text and the data transfer button.
    void Initialize() override;
    void Start() override;

    // The tap: the asset download and every open archive are let go, then the next screen.
    void OnClickEvent();
    void OnAccountConnect();

    // Where the tap leads: "LanguageSelect" without a global save file, "Download" when the terms were
    // accepted up to today, else "Eula".
    static std::string NextScene();

    const ScreenDialog& Dialog() const { return dialog_; }

  private:
    void ShowDamagedSaveNotice();

    ScreenDialog dialog_{ScreenDialog::Look::PlainTinted};
    bool leaving_ = false;  // a second tap while the next screen fades in changes nothing
};
