// The help screen's view: its title picture in the player's language.
#pragma once

#include "app/ViewBase.h"

class HelpView : public Quenbrook::ViewBase {
  public:
    HelpView();
};
