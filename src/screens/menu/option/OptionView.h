// The option screen's view: its localized pictures, the three sliders, the marks of the chosen languages
// and the text-speed sample line.
#pragma once

#include <map>
#include <string>

#include "app/ViewBase.h"
#include "screens/menu/option/OptionModel.h"

namespace Quenbrook::Platform {
class GameObject;
class Slider;
}  // namespace Quenbrook::Platform
class TextSpeedSample;

class OptionView : public Quenbrook::ViewBase {
  public:
    static constexpr int TARGET_MAIN = 1;  // the row of the main language
    static constexpr int TARGET_SUB = 2;   // the row of the second language
    // The place of each language's button in a row: Jpn, Eng, Spa.
    static inline const std::map<Quenbrook::LanguageCode, int> changeButtonIdx = {
        {Quenbrook::LanguageCode::Japanese, 0},
        {Quenbrook::LanguageCode::English, 1},
        {Quenbrook::LanguageCode::Spanish, 2},
    };
    static constexpr const char* BGM_SLIDER = "BGMSlider";
    static constexpr const char* SE_SLIDER = "SESlider";
    static constexpr const char* TEXT_SPEED_SLIDER = "TextSpeedSlider";
    static constexpr const char* SAMPLE_TEXT = "SampleText";  // the object of the sample line's text

    OptionView();

    // The sliders show the live settings and both language rows are marked; nothing is reported to the
    // sliders' listeners.
    void Initialize() override;
    // The sample line in `lang`, typed at the live text speed.
    void OnInitView(Quenbrook::LanguageCode lang) override;

    // Shows a set of settings: the sliders take its values (their listeners hear each change), both
    // language rows are marked, and the pictures switch to its main language.
    void setInitialize(const OptionModel::KeepData& keepData);
    // Marks `language` in the row `target` (TARGET_MAIN or TARGET_SUB): the chosen language's button is the
    // one that cannot be pressed. A language without a button leaves all three pressable.
    void ChangeButtonStatus(int target, Quenbrook::LanguageCode language);
    // Types the sample line again from its start at `intervalMs` per character.
    void SetSampleSpeed(int intervalMs);

    // The first object of that name in the screen's scene; ScriptDataException "object not found. name = ..."
    // when there is none.
    Quenbrook::Platform::GameObject& ObjectNamed(const std::string& name) const;
    // The slider of that name; ScriptDataException "object not found. name = ..." when the scene lacks it.
    Quenbrook::Platform::Slider& SliderNamed(const std::string& name) const;
    TextSpeedSample& Sample() const;
};
