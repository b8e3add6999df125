// The checks of a typed name: trimming, the length in UTF-16 units and the characters a name cannot hold.
#include <string>

#include <gtest/gtest.h>

#include "screens/menu/name/NameCheck.h"

namespace {

using Problem = NameCheck::Problem;

TEST(NameCheckTest, TrimmedThenTwoToTenUnitsWithoutControlCharacters) {
    struct Case {
        const char* typed;
        const char* kept;  // after trimming
        Problem problem;
    };
    const Case cases[] = {
        {"ab", "ab", Problem::None},
        {"  ab  ", "ab", Problem::None},                  // two letters with spaces around them
        {"\u3000さくら\u3000", "さくら", Problem::None},  // the Japanese space
        {"\tab\n", "ab", Problem::None},                  // white space includes tabs and line breaks
        {"a b", "a b", Problem::None},                    // inside, a space is part of the name
        {"", "", Problem::TooShort},
        {"   ", "", Problem::TooShort},
        {"a", "a", Problem::TooShort},
        {" a ", "a", Problem::TooShort},
        {"abcdefghij", "abcdefghij", Problem::None},
        {"abcdefghijk", "abcdefghijk", Problem::TooLong},
        {"あいうえおかきくけこ", "あいうえおかきくけこ", Problem::None},  // ten units in three bytes each
        {"あいうえおかきくけこさ", "あいうえおかきくけこさ", Problem::TooLong},
        {"𠮷", "𠮷", Problem::None},                       // one character, two units
        {"𠮷𠮷𠮷𠮷𠮷", "𠮷𠮷𠮷𠮷𠮷", Problem::None},       // ten units
        {"𠮷𠮷𠮷𠮷𠮷a", "𠮷𠮷𠮷𠮷𠮷a", Problem::TooLong},  // eleven units, six characters
        {"😀😀😀😀😀😀", "😀😀😀😀😀😀", Problem::TooLong},
        {"a\tb", "a\tb", Problem::ForbiddenCharacter},
        {"a\nb", "a\nb", Problem::ForbiddenCharacter},
        {"ab\x01", "ab\x01", Problem::ForbiddenCharacter},
        {"a\xC2\x80z", "a\xC2\x80z", Problem::ForbiddenCharacter},  // a C1 control
        {"a\u2028b", "a\u2028b", Problem::ForbiddenCharacter},      // the line separator
        {"a\xFF"
         "b",
         "a\xFF"
         "b",
         Problem::ForbiddenCharacter},                                      // damaged UTF-8
        {"a\xED\xA0\x80z", "a\xED\xA0\x80z", Problem::ForbiddenCharacter},  // half a surrogate pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string kept = NameCheck::Trimmed(c.typed);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(NameCheck::Check(kept), c.problem);
    }
    // NUL inside the name.
    EXPECT_EQ(NameCheck::Check(std::string("a\0b", 3)), Problem::ForbiddenCharacter);
}

}  // namespace
