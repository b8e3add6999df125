// Readable names of the language codes for messages and logs.
#include "app/localization/LanguageCode.h"

namespace Quenbrook {

std::string LanguageName(LanguageCode lang) {
    switch (lang) {
        case LanguageCode::English:
            return "English";
        case LanguageCode::French:
            return "French";
        case LanguageCode::German:
            return "German";
        case LanguageCode::Japanese:
            return "Japanese";
        case LanguageCode::Spanish:
            return "Spanish";
    }
    return std::to_string(static_cast<int>(lang));
}

}  // namespace Quenbrook
