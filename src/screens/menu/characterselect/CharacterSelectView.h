// The character select screen's view: the backdrop, the title and footer, one button per character and
// the back button.
#pragma once

#include "app/ViewBase.h"

class CharacterSelectView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/characterselect";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr int CHARACTER_COUNT = 5;

    CharacterSelectView();
};
