// The option screen, laid over the home or the scenario screen: the music and effect volumes heard at
// once, the text speed shown on a sample line, the main and the second text language, the reset to the
// defaults and the way to the name entry. Changes go into the live global record at once; the back button
// writes the record to its file (a failed write keeps the old file, says so and lets the player retry or
// go on) and closes the screen.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ControllerBase.h"
#include "screens/ScreenDialog.h"
#include "screens/menu/option/OptionModel.h"
#include "screens/menu/option/OptionView.h"

class OptionController : public Quenbrook::ControllerBase<OptionModel, OptionView> {
  public:
    static constexpr const char* SCENE_NAME = "Option";
    static constexpr const char* NAME_SCENE = "Name";
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr const char* HOME_MUSIC = "12";
    static constexpr const char* MAIN_CANVAS = "MainCanvas";
    static constexpr int CANVAS_SORTING_ORDER = 100;  // above the screen underneath

    OptionController();

    // Button object name -> the language it chooses, for each row.
    std::map<std::string, Quenbrook::LanguageCode> mainButtons;
    std::map<std::string, Quenbrook::LanguageCode> subButtons;

    // Puts the screen above the one underneath and binds the sliders, the buttons and the unload handler.
    void Initialize() override;

    // The music volume, heard at once, and the record's bgmVolume.
    void OnBGMSliderChange(float value);
    // The effect volume, heard at once, and the record's seVolume.
    void OnSESliderChange(float value);
    // The record's textSpeed (the value truncated to a whole number) and the sample line's speed.
    void OnTextSpeedSliderChange(float value);
    // Marks the row; the main language and the current text language become `language`, and the screen's
    // pictures switch to it.
    void OnMainButtonClick(Quenbrook::LanguageCode language);
    // Marks the row; the second language becomes `language`.
    void OnSubButtonClick(Quenbrook::LanguageCode language);
    // Asks before the reset: "No" changes nothing, "Yes" puts the defaults in place and shows them.
    void OnClickInitializeButton();
    // Opens the name entry on top without a fade. A scene that cannot be loaded says so in a dialog, and
    // the option screen stays as it was.
    void OnUserNameChgButton();
    // Writes the global record and its cloud copy, brings back the home music when opened from the home
    // screen, and closes the screen with the fade. A failed write shows a dialog instead (retry, or close
    // without writing); the previous file stays as it was.
    void OnClickBackButton();
    // After the unload: the home screen underneath, if loaded, takes the main language again.
    void OnAdditiveClose(void* sender, const Quenbrook::Platform::EventArgs& e);

    // The dialog now open; null when none is.
    Quenbrook::UI::Dialog* OpenDialog() const { return dialog_.Open(); }

  private:
    // A dialog or the closing is under way: the buttons do nothing.
    bool Busy() const;
    void BindButton(const std::string& name, std::function<void()> action);
    void BindSlider(const char* name, void (OptionController::*handler)(float));
    void ResetToDefaults();
    // Writes the global record; false (and the dialog shown) when it cannot be written.
    bool WriteSettings();
    void PushToCloud();
    void FinishClose();
    Quenbrook::LanguageCode MainLanguage() const;

    ScreenDialog dialog_;
    int unloadSubscription_ = 0;
    bool closing_ = false;
};
