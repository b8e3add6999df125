// The option screen's model: how it was opened, set by the screen that opens it.
#pragma once

#include "app/ModelBase.h"

class OptionModel : public Quenbrook::ModelBase {
  public:
    // Opened from the home screen; the scenario screen clears it before opening the options over itself.
    static inline bool fromHome = false;
};
