// Going on to the next start screen.
#include "screens/title/StartScenes.h"

#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "data/UserData.h"
#include "engine/ScriptLine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "screens/title/StartDialog.h"

namespace StartScenes {

bool Load(const std::string& sceneName, StartDialog& dialog, bool fade) {
    using namespace Quenbrook;
    if (!Platform::SceneLoader::Exists(sceneName)) {
        Platform::Log::Error("scene not found. name = " + sceneName);
        const auto lang = static_cast<LanguageCode>(UserData::global.mainLanguage);
        dialog.Show(NovelEngine::Format(Localization::GetText(ID_SCENE_MISSING, lang), {sceneName}),
                    Localization::GetText(LocalizeText::ID_ERROR, lang),
                    {{Localization::GetText(LocalizeText::ID_DONE, lang), nullptr}});
        return false;
    }
    SceneManager::LoadScene(sceneName, fade, LoadMode::Single);
    return true;
}

}  // namespace StartScenes
