// The title screen's view: the logo and the data transfer button in the player's language, and the logo's
// entrance.
#pragma once

#include "app/ViewBase.h"

class TitleView : public Quenbrook::ViewBase {
  public:
    static constexpr float LOGO_FROM_Y = -400;
    static constexpr float LOGO_TO_Y = -185;
    static constexpr double LOGO_SECONDS = 1.0;

    TitleView();
    ~TitleView() override;
    // The logo rises from below into place while it fades in.
    void Initialize() override;
};
