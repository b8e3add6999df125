// Trimming and checking a typed name.
#include "screens/menu/name/NameCheck.h"

#include "app/localization/TableText.h"
#include "platform/core/Utf16.h"

namespace {

bool Forbidden(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0xFFFD;
}

// A surrogate that is not half of a pair; the UTF-8 to UTF-16 step already turns these into U+FFFD, so this
// only guards the rule against a change there.
bool Unpaired(const std::u16string& units, size_t i) {
    using Quenbrook::Platform::IsHighSurrogate;
    using Quenbrook::Platform::IsLowSurrogate;
    if (IsHighSurrogate(units[i])) {
        return i + 1 >= units.size() || !IsLowSurrogate(units[i + 1]);
    }
    if (IsLowSurrogate(units[i])) {
        return i == 0 || !IsHighSurrogate(units[i - 1]);
    }
    return false;
}

}  // namespace

std::string NameCheck::Trimmed(std::string_view name) {
    return std::string(Quenbrook::Text::TrimWhiteSpace(name));
}

NameCheck::Problem NameCheck::Check(std::string_view trimmed) {
    const std::u16string units = Quenbrook::Platform::ToUtf16(trimmed);
    if (units.size() < size_t(MIN_LENGTH)) {
        return Problem::TooShort;
    }
    if (units.size() > size_t(MAX_LENGTH)) {
        return Problem::TooLong;
    }
    for (size_t i = 0; i < units.size(); ++i) {
        if (Forbidden(units[i]) || Unpaired(units, i)) {
            return Problem::ForbiddenCharacter;
        }
    }
    return Problem::None;
}
