// Terms-of-use acceptance in the preference store.
#include "app/localization/Terms.h"

#include "assets/Application.h"
#include "platform/system/Preferences.h"

namespace Quenbrook {

// Packs a local date into one integer (year 2000, month 3, day 7 gives 20000307), so that Confirm
// can store it and IsConfirm can order two dates with a plain comparison.
int Terms::Today() {
    const Platform::DateTime now = Application::DateTime();
    return now.year * 10000 + now.month * 100 + now.day;
}

void Terms::Confirm() {
    Platform::Preferences::SetInt(KEY, Today());
}

bool Terms::IsConfirm(int value) {
    return value == 0 || value >= Platform::Preferences::GetInt(KEY, NOT_CONFIRMED);
}

}  // namespace Quenbrook
