// The game's dialog: the message dialog with the shipped font and the common dialog and button pictures.
#pragma once

#include "app/ui/Dialog.h"

// Used by every screen once the archives are in place; the first-run screens use Quenbrook::UI::Dialog.
class Dialog : public Quenbrook::UI::Dialog {
  protected:
    // Font: the shipped font; pictures "dialog" and "button" of the archive "ui/common".
    void PreInitialize() override;
};
