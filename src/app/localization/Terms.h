// Acceptance of the terms of use, kept in the preference store as the date of acceptance (yyyyMMdd).
#pragma once

namespace Quenbrook {

class Terms {
  public:
    static constexpr const char* KEY = "terms";
    // Stored when nothing was accepted yet, so no date counts as accepted before the first Confirm.
    static constexpr int NOT_CONFIRMED = 2147483647;

    // Records today's local date as the acceptance date.
    static void Confirm();

    // True when `value` (a yyyyMMdd date, usually today) is 0 or on or after the acceptance date.
    static bool IsConfirm(int value);

    // Today's local date from Application::DateTime() (the device clock unless overridden) as yyyyMMdd.
    static int Today();
};

}  // namespace Quenbrook
