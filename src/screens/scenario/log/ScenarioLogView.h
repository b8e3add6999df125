// The backlog's view: its title picture and the back button, both in the player's language.
#pragma once

#include "app/ViewBase.h"

class ScenarioLogView : public Quenbrook::ViewBase {
  public:
    ScenarioLogView();
};
