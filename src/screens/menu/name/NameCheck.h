// The checks of a heroine's name: white space trimmed at both ends, then 2 to 10 UTF-16 units (a character
// outside the Basic Multilingual Plane, such as 𠮷 or an emoji, counts two), and no character that would
// break the lines it is put into or that stands for damaged text.
#pragma once

#include <string>
#include <string_view>

class NameCheck {
  public:
    static constexpr int MIN_LENGTH = 2;   // UTF-16 units
    static constexpr int MAX_LENGTH = 10;  // UTF-16 units

    enum class Problem {
        None,
        TooShort,
        TooLong,
        // Control characters (tabs, line breaks, NUL, C1 controls), line and paragraph separators, and the
        // replacement character that damaged UTF-8 or half a surrogate pair turns into.
        ForbiddenCharacter,
    };

    // The name without Unicode white space at either end (U+3000, the Japanese space, included).
    static std::string Trimmed(std::string_view name);
    // What is wrong with an already trimmed name; the length is checked first.
    static Problem Check(std::string_view trimmed);
};
