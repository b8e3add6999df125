// A local calendar date and time, with the tick count and text forms the game stores.
#pragma once

#include <cstdint>
#include <string>

namespace Quenbrook::Platform {

struct DateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const DateTime&) const = default;

    // 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian calendar), of this local time.
    int64_t Ticks() const;
    static DateTime FromTicks(int64_t ticks);
    // "yyyy/MM/dd HH:mm:ss".
    std::string ToString() const;
    // The local time now, from the system clock (Device::Now applies the override).
    static DateTime LocalNow();
};

}  // namespace Quenbrook::Platform
