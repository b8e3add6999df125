// The device's language as a language code, for texts asked for without a language.
#pragma once

#include "app/localization/LanguageCode.h"

namespace Quenbrook {

// The language the device is set to.
LanguageCode DeviceLanguage();

}  // namespace Quenbrook
