// Readable names of the language codes for messages and logs.
#include "app/localization/LanguageCode.h"

namespace Quenbrook {

std::string LanguageName(LanguageCode lang) {
    switch (lang) {
        case LanguageCode::English:
            return "English";
        case LanguageCode::Japanese:
            return "Japanese";
        case LanguageCode::Spanish:
            return "Spanish";
        case LanguageCode::Unknown:
            return "Unknown";
    }
    return std::to_string(static_cast<int>(lang));
}

}  // namespace Quenbrook
