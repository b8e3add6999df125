// The option screen's view items, sliders, language marks and sample line.
#include "screens/menu/option/OptionView.h"

#include <array>

#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "screens/menu/option/OptionText.h"
#include "screens/menu/option/TextSpeedSample.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Platform::GameObject;

// Copies the settings in the global record onto the sliders, the two language rows and the sample
// line. Initialize does this quietly when the screen opens, while setInitialize sets the sliders
// so that their listeners run. OnInitView starts the sample, and SetSampleSpeed restarts it when
// the speed alone changes. Objects are looked up by name on each use, and a missing one throws.
// The order of this array must match the indexes in changeButtonIdx, because ChangeButtonStatus
// compares the two.
constexpr std::array<const char*, 3> LANGUAGE_BUTTONS = {"LangJpnButton", "LangEngButton", "LangSpaButton"};

}  // namespace

OptionView::OptionView() {
    using Quenbrook::ViewAssetType;
    std::vector<ViewItem> items = {
        ViewItem("Title", ViewAssetType::Image, "ui/option", true),
        ViewItem("Section", ViewAssetType::Image, "ui/option", true),
    };
    // Both rows show the same three language pictures.
    for (const char* row : {"Main", "Sub"}) {
        // The object name carries the row and the picture name does not: "MainLangJpnButton" and
        // "SubLangJpnButton" both show "LangJpnButton". ChangeButtonStatus builds the same names
        // again.
        for (const char* button : LANGUAGE_BUTTONS) {
            items.emplace_back(std::string(row) + button, ViewAssetType::Button, "ui/option", button, true);
        }
    }
    items.emplace_back("InitializeButton", ViewAssetType::Button, "ui/option", true);
    items.emplace_back("UserNameChgButton", ViewAssetType::Button, "ui/option", true);
    items.emplace_back("BackButton", ViewAssetType::Button, "ui/common", true);
    SetViewItems(std::move(items));
}

void OptionView::Initialize() {
    const auto& global = UserData::global;
    // Set without notifying, since the values come from the record and a listener would only write
    // them back.
    SliderNamed(BGM_SLIDER).SetValueWithoutNotify(global.bgmVolume);
    SliderNamed(SE_SLIDER).SetValueWithoutNotify(global.seVolume);
    SliderNamed(TEXT_SPEED_SLIDER).SetValueWithoutNotify(global.textSpeed);
    ChangeButtonStatus(TARGET_MAIN, static_cast<LanguageCode>(global.mainLanguage));
    ChangeButtonStatus(TARGET_SUB, static_cast<LanguageCode>(global.subLanguage));
}

void OptionView::OnInitView(LanguageCode lang) {
    // The speed comes from the live record and not from an argument, so the record must already
    // hold the wanted speed when the view is initialized for a language.
    Sample().Play(Quenbrook::Localization::GetText(Option::ID_SAMPLE, lang),
                  static_cast<int>(UserData::global.textSpeed));
}

void OptionView::setInitialize(const OptionModel::KeepData& keepData) {
    SliderNamed(BGM_SLIDER).SetValue(keepData.bgmVolume);
    SliderNamed(SE_SLIDER).SetValue(keepData.seVolume);
    SliderNamed(TEXT_SPEED_SLIDER).SetValue(keepData.textSpeed);
    ChangeButtonStatus(TARGET_MAIN, keepData.mainLang);
    ChangeButtonStatus(TARGET_SUB, keepData.subLang);
    InitView(keepData.mainLang);
}

void OptionView::ChangeButtonStatus(int target, LanguageCode language) {
    const std::string row = target == TARGET_MAIN ? "Main" : "Sub";
    // Example: English has index 1, so in the main row "MainLangEngButton" is disabled and the
    // buttons at 0 and 2 are enabled. Every button is set on each call, which also releases the
    // one chosen before.
    const auto chosen = changeButtonIdx.find(language);
    for (int i = 0; i < int(LANGUAGE_BUTTONS.size()); ++i) {
        const std::string name = row + LANGUAGE_BUTTONS[size_t(i)];
        GameObject& object = ObjectNamed(name);
        auto* button = object.GetComponent<Quenbrook::Platform::Button>();
        if (!button) {
            throw Quenbrook::GeneralException("not found Button component in " + object.Path());
        }
        button->interactable = chosen == changeButtonIdx.end() || chosen->second != i;
    }
}

void OptionView::SetSampleSpeed(int intervalMs) {
    Sample().SetInterval(intervalMs);
}

GameObject& OptionView::ObjectNamed(const std::string& name) const {
    GameObject* object = Find(name);
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}

Quenbrook::Platform::Slider& OptionView::SliderNamed(const std::string& name) const {
    GameObject& object = ObjectNamed(name);
    auto* slider = object.GetComponent<Quenbrook::Platform::Slider>();
    if (!slider) {
        throw Quenbrook::GeneralException("not found Slider component in " + object.Path());
    }
    return *slider;
}

TextSpeedSample& OptionView::Sample() const {
    GameObject& object = ObjectNamed(SAMPLE_TEXT);
    // The component is added on first use and found again afterwards, so one sample keeps its text
    // and typewriter across speed changes.
    if (TextSpeedSample* sample = object.GetComponent<TextSpeedSample>()) {
        return *sample;
    }
    return object.AddComponent<TextSpeedSample>();
}
