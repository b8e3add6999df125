// The flow checks of qbtool lint: labels, jump targets, lines no path reaches and loops that never pause.
#pragma once

#include "lint/LintReport.h"
#include "lint/LintSource.h"

namespace QbTool::Lint {

// Labels are defined once and every label a jump, branch menu, branch jump or intimacy jump names exists;
// "ジャンプ2" stays inside the script; lines that no path from the first line reaches are warnings; a loop
// whose lines never wait for the player (no text, menu, name entry or wait) is an error, since it would
// run forever within one frame.
void CheckFlow(const Source& source, Report& report);

}  // namespace QbTool::Lint
