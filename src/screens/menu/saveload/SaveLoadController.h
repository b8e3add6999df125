// The save and load screen's controller: the back button, the page arrows, and the screen's place above
// the scenario screen when it is laid over it.
#pragma once

#include "app/ControllerBase.h"
#include "screens/menu/saveload/SaveLoadModel.h"
#include "screens/menu/saveload/SaveLoadView.h"

class SaveLoadController : public Quenbrook::ControllerBase<SaveLoadModel, SaveLoadView> {
  public:
    static constexpr const char* SCENE_NAME = "SaveLoad";
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr const char* MAIN_CANVAS = "MainCanvas";
    static constexpr int CANVAS_SORTING_ORDER = 100;  // above the scenario screen

    // Puts "MainCanvas" above the screen underneath.
    void Initialize() override;
    // Binds "BackButton", "leftbutton" and "rightbutton".
    void Start() override;

    // Opened from the home screen: back to it as the only scene; otherwise the screen is unloaded over the
    // scenario screen. Both with the fade; ignored while a dialog is open or the screen is already leaving.
    void OnBackButtonClick();
    // The previous page.
    void OnLightButtonClick();
    // The next page.
    void OnRightButtonClick();

  private:
    void Bind(const char* objectName, std::function<void()> action);

    bool closing_ = false;
};
