// The parts of a still id as the gallery lists it: character (three digits), still number, variant.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class StillId {
  public:
    // "001_02_01" -> "02": the part between the first and the second "_" (empty when there is none).
    static std::string_view StillPart(std::string_view id);
    // The first part of `id` (before the first "_") read as a whole decimal number; none when it is not one.
    static std::optional<int> LeadingNumber(std::string_view id);
    // The full id of a seen variant: the character in three digits, "_", the stored id ("02_01").
    static std::string FullId(int charId, std::string_view storedId);
    // Whether `id` has exactly three non-empty parts.
    static bool IsWellFormed(std::string_view id);
};
