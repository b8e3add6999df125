// A save slot's date in the pattern of the main language.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/DateTime.h"

class SlotDate {
  public:
    // `time` in `pattern`: "yyyy" the year in four digits, "MM", "dd", "HH", "mm", "ss" two digits each;
    // every other character is copied.
    static std::string Format(const Quenbrook::Platform::DateTime& time, const std::string& pattern);
    // The time a slot shows: its save time (ticks of a local time), or `now` to the second when it was
    // never set (0).
    static Quenbrook::Platform::DateTime Shown(std::int64_t lastSavedTime, Quenbrook::Platform::DateTime now);
};
