// Splitting still ids.
#include "screens/menu/gallery/StillId.h"

#include <charconv>
#include <cstdio>

// Splits and builds still ids made of parts joined by "_". StillPart and LeadingNumber each look
// at one part, FullId puts a character in front of a stored id, and IsWellFormed checks the shape.
// StillPart returns a view into the caller's text, which must outlive it.
std::string_view StillId::StillPart(std::string_view id) {
    const size_t first = id.find('_');
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t second = id.find('_', first + 1);
    return id.substr(first + 1,
                     second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

std::optional<int> StillId::LeadingNumber(std::string_view id) {
    const std::string_view part = id.substr(0, id.find('_'));
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first non-digit, so "1a" is refused by the end check; "001" gives 1.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
        return std::nullopt;
    }
    return value;
}

std::string StillId::FullId(int charId, std::string_view storedId) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d_", charId);
    return prefix + std::string(storedId);
}

bool StillId::IsWellFormed(std::string_view id) {
    size_t parts = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = id.find('_', start);
        const std::string_view part = id.substr(start, end == std::string_view::npos ? end : end - start);
        // A doubled, leading or trailing "_" leaves an empty part. Whether parts are digits isn't
        // checked.
        if (part.empty()) {
            return false;
        }
        ++parts;
        if (end == std::string_view::npos) {
            return parts == 3;
        }
        start = end + 1;
    }
}
