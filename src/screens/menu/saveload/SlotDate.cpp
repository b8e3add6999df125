// Formatting a save slot's date.
#include "screens/menu/saveload/SlotDate.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

// Builds a slot's date by scanning the pattern from left to right and swapping each known token
// for a zero-padded number. Padded sets a minimum width only, so a longer value is not cut. Shown
// picks the time that can then be passed to Format.
std::string Padded(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

}  // namespace

std::string SlotDate::Format(const Quenbrook::Platform::DateTime& time, const std::string& pattern) {
    struct Field {
        std::string_view token;
        int value;
        int digits;
    };
    // Matching is case-sensitive, which keeps "MM" for months apart from "mm" for minutes.
    const std::array<Field, 6> fields{{{"yyyy", time.year, 4},
                                       {"MM", time.month, 2},
                                       {"dd", time.day, 2},
                                       {"HH", time.hour, 2},
                                       {"mm", time.minute, 2},
                                       {"ss", time.second, 2}}};
    std::string out;
    const std::string_view rest(pattern);
    // For 5 March 2024, "yyyy/MM/dd" gives "2024/03/05".
    for (size_t at = 0; at < rest.size();) {
        bool matched = false;
        for (const Field& field : fields) {
            if (rest.substr(at).starts_with(field.token)) {
                out += Padded(field.value, field.digits);
                at += field.token.size();
                matched = true;
                break;
            }
        }
        // Unmatched text moves on one byte at a time, so UTF-8 characters in a pattern come
        // through whole, as does a lone "M".
        if (!matched) {
            out += rest[at++];
        }
    }
    return out;
}

Quenbrook::Platform::DateTime SlotDate::Shown(std::int64_t lastSavedTime, Quenbrook::Platform::DateTime now) {
    if (lastSavedTime != 0) {
        return Quenbrook::Platform::DateTime::FromTicks(lastSavedTime);
    }
    now.millisecond = 0;
    return now;
}
