// The option screen's settings and their defaults.
#include "screens/menu/option/OptionModel.h"

#include <cmath>

#include "data/UserData.h"

using Quenbrook::LanguageCode;

// Turns the settings between a KeepData value and the static global record, which stores the
// languages as plain numbers, so they are cast on the way in and out.
OptionModel::KeepData OptionModel::keep;

OptionModel::KeepData OptionModel::Defaults() {
    KeepData data;
    data.bgmVolume = UserData::BGM_VOLUME;
    data.seVolume = UserData::EFFECT_VOLUME;
    data.textSpeed = UserData::TEXT_SPEED;
    data.mainLang = static_cast<LanguageCode>(UserData::MAIN_LANGUAGE());
    data.subLang = static_cast<LanguageCode>(UserData::SUB_LANGUAGE());
    return data;
}

OptionModel::KeepData OptionModel::Current() {
    const auto& global = UserData::global;
    KeepData data;
    data.bgmVolume = global.bgmVolume;
    data.seVolume = global.seVolume;
    data.textSpeed = global.textSpeed;
    data.mainLang = static_cast<LanguageCode>(global.mainLanguage);
    data.subLang = static_cast<LanguageCode>(global.subLanguage);
    return data;
}

// Drops the fraction toward zero: 82.9 is stored as 82. setInitData goes through here as well, so
// a reset and a slider keep the same whole-number form.
float OptionModel::StoredTextSpeed(float sliderValue) {
    return std::trunc(sliderValue);
}

// Touches memory only; nothing here writes the record to its file.
void OptionModel::setInitData(const KeepData& data) {
    auto& global = UserData::global;
    global.bgmVolume = data.bgmVolume;
    global.seVolume = data.seVolume;
    global.textSpeed = StoredTextSpeed(data.textSpeed);
    global.mainLanguage = static_cast<int>(data.mainLang);
    global.subLanguage = static_cast<int>(data.subLang);
}
