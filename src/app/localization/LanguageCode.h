// The platform's system-language numbers, used in every language field, parameter and saved setting.
#pragma once

#include <string>

namespace Quenbrook {

// Only the values are fixed (they are stored in save files); the game itself registers three of them.
enum class LanguageCode : int {
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Spanish = 34,
};

// The language's English name ("Japanese"); an unnamed code gives its number, so messages stay readable.
std::string LanguageName(LanguageCode lang);

}  // namespace Quenbrook
