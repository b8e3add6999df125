// The option screen's model: how the screen was opened, the set of settings it shows, and writing such a
// set into the live global record.
#pragma once

#include "app/ModelBase.h"
#include "app/localization/LanguageCode.h"

class OptionModel : public Quenbrook::ModelBase {
  public:
    // The settings the screen edits, as one value.
    struct KeepData {
        float bgmVolume = 0;  // 0-1
        float seVolume = 0;   // 0-1
        float textSpeed = 0;  // milliseconds per character
        Quenbrook::LanguageCode mainLang = Quenbrook::LanguageCode::English;
        Quenbrook::LanguageCode subLang = Quenbrook::LanguageCode::Japanese;
    };

    // Opened from the home screen; the scenario screen clears it before opening the options over itself.
    static inline bool fromHome = false;
    // The set of settings last put in place by a reset.
    static KeepData keep;

    // The settings of a new player: both volumes 0.5, text speed 82, the device's language as the main
    // language and English (for a Japanese device) or Japanese as the second.
    static KeepData Defaults();
    // The settings as the live global record holds them now.
    static KeepData Current();
    // The text speed as it is stored: the slider's value truncated to a whole number.
    static float StoredTextSpeed(float sliderValue);

    // Writes the volumes, the text speed and both languages into the live global record; the language the
    // scenario text is shown in now (currentLanguage) keeps its value.
    void setInitData(const KeepData& data);
};
