// Wires the game's layers together before the first scene: component kinds, screen tables, start-up hook.
#pragma once

namespace Quenbrook {

// Once per process (later calls do nothing): registers the UI, application and screen components in the
// global component registry, lets scene files name pictures of the archives, installs the screen tables
// and makes every scene entry run Bootstrap::Initialize.
void InstallGame();

}  // namespace Quenbrook
