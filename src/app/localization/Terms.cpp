// Terms-of-use acceptance in the preference store.
#include "app/localization/Terms.h"

#include <ctime>

#include "platform/system/Preferences.h"

namespace Quenbrook {

int Terms::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

void Terms::Confirm() { Platform::Preferences::SetInt(KEY, Today()); }

bool Terms::IsConfirm(int value) {
    return value == 0 || value >= Platform::Preferences::GetInt(KEY, NOT_CONFIRMED);
}

}  // namespace Quenbrook
