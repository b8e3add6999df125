// Going on to the next start screen.
#include "screens/title/StartScenes.h"

#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "engine/ScriptLine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "screens/ScreenDialog.h"

namespace StartScenes {

// Checks that a scene exists before asking for it, so that a missing one ends in a message on the
// current screen and not in a failed change. The controllers keep the result in leaving_, so false
// leaves their buttons working for another try.
bool Load(const std::string& sceneName, ScreenDialog& dialog, bool fade) {
    using namespace Quenbrook;
    if (!Platform::SceneLoader::Exists(sceneName)) {
        Platform::Log::Error("scene not found. name = " + sceneName);
        dialog.Show(NovelEngine::Format(ScreenDialog::Text(ID_SCENE_MISSING), {sceneName}),
                    LocalizeText::ID_ERROR, {{LocalizeText::ID_DONE, nullptr}});
        return false;
    }
    SceneManager::LoadScene(sceneName, fade, LoadMode::Single);
    return true;
}

}  // namespace StartScenes
