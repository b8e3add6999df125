// Calendar arithmetic for DateTime: ticks since year 1 and the local clock.
#include "platform/system/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Quenbrook::Platform {

namespace {

// Converts between calendar fields and a single count of 100-nanosecond ticks. Ticks() turns the
// date into days through DaysFromCivil and adds the time of day in milliseconds; FromTicks()
// splits the count the same way and hands the days to CivilFromDays. Both helpers count years from
// March, so that the leap day comes last, and must keep the same 306-day shift to undo each other.
constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
constexpr int64_t TICKS_PER_DAY = 864'000'000'000;

// Days from 0001-01-01 to the date (the civil-from-days algorithm shifted to year 1).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February belong to the year that began the March before: 0001-01-01 becomes day
    // 306 of year 0, and the result is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // days since 0000-03-01 minus the offset to 0001-01-01
}

void CivilFromDays(int64_t z, DateTime& out) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days so far, so that the last day of a leap year stays in it: day 1460
    // gives 1459 / 365 = 3, not 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    out.day = int(doy - (153 * mp + 2) / 5 + 1);
    out.month = int(mp < 10 ? mp + 3 : mp - 9);
    out.year = int(yoe + era * 400 + (out.month <= 2));
}

}  // namespace

int64_t DateTime::Ticks() const {
    const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
    const int64_t ms = ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return days * TICKS_PER_DAY + ms * TICKS_PER_MILLISECOND;
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime result;
    CivilFromDays(ticks / TICKS_PER_DAY + DaysFromCivil(1, 1, 1), result);
    // What is left below a millisecond is dropped, so 19,999 ticks give 1 ms.
    int64_t ms = (ticks % TICKS_PER_DAY) / TICKS_PER_MILLISECOND;
    result.millisecond = int(ms % 1000);
    ms /= 1000;
    result.second = int(ms % 60);
    ms /= 60;
    result.minute = int(ms % 60);
    result.hour = int(ms / 60);
    return result;
}

std::string DateTime::ToString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

DateTime DateTime::LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     int(ms)};
}

}  // namespace Quenbrook::Platform
