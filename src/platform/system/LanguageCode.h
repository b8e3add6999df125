// The platform's system-language numbering, used in every language field of the game.
#pragma once

namespace Quenbrook::Platform {

// Values are fixed: they are stored in save files.
enum class LanguageCode : int {
    English = 10,
    Japanese = 22,
    Spanish = 34,
    Unknown = 42,
};

}  // namespace Quenbrook::Platform
