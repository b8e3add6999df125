// The platform's language codes as the game uses them, with readable names for messages.
#pragma once

#include <string>

#include "platform/system/LanguageCode.h"

namespace Quenbrook {

using LanguageCode = Platform::LanguageCode;

// The language's English name ("Japanese"); a code without a name gives its number, so messages stay
// readable.
std::string LanguageName(LanguageCode lang);

}  // namespace Quenbrook
