// Wiring the game's layers together.
#include "startup/GameInstall.h"

#include "app/AppComponents.h"
#include "app/SceneMain.h"
#include "app/ScreenClasses.h"
#include "assets/ArchiveSprites.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "screens/ScreenComponents.h"
#include "startup/Bootstrap.h"
#include "startup/ScreenTables.h"

namespace Quenbrook {

void InstallGame() {
    static bool installed = false;
    if (installed) {
        return;
    }
    Platform::ComponentRegistry& registry = Platform::ComponentRegistry::Global();
    // "Image" stands for the whole UI set: when something registered the UI components earlier,
    // they are not registered a second time.
    if (!registry.Contains("Image")) {
        Platform::RegisterUiComponents(registry);
    }
    RegisterAppComponents(registry);
    RegisterScreenComponents(registry);
    ArchiveSprites::Install();
    ScreenClasses::Install(GameModelClasses(), GameViewClasses(), GameControllerClasses());
    // The function is stored here, not run. The flag is set last, so an exception in a step above
    // leaves it false and the next call repeats the wiring.
    SceneMain::bootstrap = &Bootstrap::Initialize;
    installed = true;
}

}  // namespace Quenbrook
