// The home screen: the way to every other part of the game.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "screens/menu/home/HomeModel.h"
#include "screens/menu/home/HomeView.h"
#include "screens/menu/home/ScreenRoute.h"

class HomeController : public Quenbrook::ControllerBase<HomeModel, HomeView> {
  public:
    static constexpr const char* SCENE_NAME = "Home";
    static constexpr const char* LAST_SAVED_CHAR_ID = "lastSavedCharId";

    // Binds the seven buttons.
    void Start() override;

    // OptionModel::fromHome, then the option screen on top.
    void OnConfigButtonClick();
    // The account linking screen.
    void OnAccountButtonClick();
    // The character select screen once the prologue is complete; before, a dialog asks to read it first.
    void OnStoryButtonClick();
    // The save and load screen in load mode, opened from here.
    void OnLoadButtonClick();
    // The chapter of the character played last, at its saved line; without a slot for that character (or
    // with one that never started a chapter), the character select screen.
    void OnContinueButtonClick();
    // The gallery on the character saved last (the first one when none was).
    void OnGalleryButtonClick();
    // The prologue from its start.
    void OnPrologueButtonClick();
    // The help pages on top, without a fade (no button of the demo's layout leads here).
    void OnHelpButtonClick();

    const ScreenRoute& Route() const { return route_; }

  private:
    ScreenRoute route_;
};
