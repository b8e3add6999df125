// A second slit-wipe command with the parameters and drawing of "トランジション002"; no keyword names it,
// but a custom command table may.
#pragma once

#include "engine/commands/transition/Transition002.h"

namespace Quenbrook::NovelEngine::Command {

class TimeFade : public Transition002 {};

}  // namespace Quenbrook::NovelEngine::Command
