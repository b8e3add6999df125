// The notice screen's view: its title picture in the player's language.
#pragma once

#include "app/ViewBase.h"

class NoticeView : public Quenbrook::ViewBase {
  public:
    NoticeView();
};
