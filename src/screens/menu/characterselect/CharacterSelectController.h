// The character select screen: a button per character leads to that character's home screen.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "screens/menu/characterselect/CharacterSelectView.h"
#include "screens/menu/home/ScreenRoute.h"

class CharacterSelectController
    : public Quenbrook::ControllerBase<Quenbrook::NullModel, CharacterSelectView> {
  public:
    // Binds "BackButton" and "Button01" … "Button05".
    void Initialize() override;

    // The home screen.
    void OnBackButtonClick();
    // CharacterHomeModel::charId = `charId`, then that character's home screen.
    void OnCharacterClick(int charId);

    const ScreenRoute& Route() const { return route_; }

  private:
    ScreenRoute route_;
};
