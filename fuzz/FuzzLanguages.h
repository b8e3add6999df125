// The three languages the shipped tables are written for, registered once by the table harnesses.
#pragma once

#include "app/localization/Localization.h"

namespace Quenbrook::Fuzz {

inline void RegisterShippedLanguages() {
    static const bool done = [] {
        Localization::ClearLanguages();
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
        return true;
    }();
    (void)done;
}

}  // namespace Quenbrook::Fuzz
