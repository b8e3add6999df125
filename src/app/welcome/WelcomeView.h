// The first scene's view: the background picture and the button's label from the interface texts.
#pragma once

#include "app/ViewBase.h"

class WelcomeView : public Quenbrook::ViewBase {
  public:
    WelcomeView();
};
