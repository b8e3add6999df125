// The terms screen's view: the title picture and the two buttons in the player's language.
#pragma once

#include "app/ViewBase.h"

class EulaView : public Quenbrook::ViewBase {
  public:
    EulaView();
};
