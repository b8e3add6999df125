// The language choice's drop-down and pictures.
#include "screens/title/LanguageSelectView.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/Application.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Dropdown.h"

using Quenbrook::LanguageCode;
using Quenbrook::Localization;

// Offers the languages in a drop-down and keeps the screen's pictures in step with the choice.
// Initialize fills the options, preselects one and shows the matching pictures, then a listener
// repeats that for each change. Drop-down values count from 0 while language indices count from 1,
// so one is subtracted on the way in and added on the way out.
LanguageSelectView::LanguageSelectView() {
    using Quenbrook::ViewAssetType;
    SetViewItems({
        ViewItem("Submit", ViewAssetType::Button, "ui/languageselect", true),
        ViewItem("NoticeText", ViewAssetType::Image, "ui/languageselect", true),
    });
}

int LanguageSelectView::InitialValue(LanguageCode systemLanguage) {
    for (const LanguageCode known : {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
        if (systemLanguage == known) {
            return Localization::LangToIndex(known) - 1;
        }
    }
    // English has language index 2, so a device set to a language that is not offered starts at
    // value 1.
    return Localization::LangToIndex(LanguageCode::English) - 1;
}

Quenbrook::Platform::Dropdown& LanguageSelectView::Language() const {
    Quenbrook::Platform::GameObject* object = Find("Language");
    Quenbrook::Platform::Dropdown* dropdown =
        object ? object->GetComponent<Quenbrook::Platform::Dropdown>() : nullptr;
    // Throwing here lets the callers use the reference without a check of their own.
    if (!dropdown) {
        throw Quenbrook::ScriptDataException("object not found. name = Language");
    }
    return *dropdown;
}

void LanguageSelectView::Initialize() {
    Quenbrook::Platform::Dropdown& dropdown = Language();
    // Each language in its own words, so that a player who reads only one of them finds it.
    const std::pair<LanguageCode, const char*> names[] = {
        {LanguageCode::Japanese, Quenbrook::LocalizeText::ID_JAPANESE},
        {LanguageCode::English, Quenbrook::LocalizeText::ID_ENGLISH},
        {LanguageCode::Spanish, Quenbrook::LocalizeText::ID_SPANISH},
    };
    // Each name is placed by its language index, not by its position in the array above, so that
    // SelectedLanguage can map the value back. The indices must therefore run from 1 to the number
    // of names without a gap: here 1, 2 and 3 fill places 0, 1 and 2.
    std::vector<std::string> options(std::size(names));
    for (const auto& [lang, key] : names) {
        options[size_t(Localization::LangToIndex(lang) - 1)] = Localization::GetText(key, lang);
    }
    dropdown.ClearOptions();
    dropdown.AddOptions(options);
    dropdown.SetValueWithoutNotify(
        InitialValue(static_cast<LanguageCode>(Quenbrook::Application::systemLanguage())));
    // The value was set without notifying, so the first pictures have to be asked for here.
    InitView(SelectedLanguage());
    dropdown.onValueChanged.AddListener([this](int) { InitView(SelectedLanguage()); });
}

LanguageCode LanguageSelectView::SelectedLanguage() const {
    // Value 2 becomes index 3, which is Spanish.
    return Localization::IndexToLang(Language().value() + 1);
}
