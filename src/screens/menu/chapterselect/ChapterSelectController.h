// The chapter select screen's controller: the back button to the character's home, the page buttons (none
// in free mode) and the return from the share dialog.
#pragma once

#include <functional>
#include <string>

#include "app/ControllerBase.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/chapterselect/ChapterSelectView.h"

namespace Quenbrook::Platform {
class Scene;
}

class ChapterSelectController : public Quenbrook::ControllerBase<ChapterSelectModel, ChapterSelectView> {
  public:
    static constexpr const char* SCENE_NAME = "ChapterSelect";
    static constexpr const char* CHARACTER_HOME_SCENE = "CharacterHome";

    ~ChapterSelectController() override;

    // Binds "BackButton"; hides "leftButton" and "rightButton" in free mode, else binds them to the previous
    // and the next page; watches the unloading of scenes.
    void Initialize() override;

    // Forgets the page and goes to the character's home with the fade.
    void OnBackButtonClick();
    // The previous page.
    void OnLeftButtonClick();
    // The next page.
    void OnRightButtonClick();
    // The share dialog closed: swipes page again. This screen unloaded: stops watching.
    void OnUnloadScene(Quenbrook::Platform::Scene& scene);

  private:
    void Bind(const std::string& objectName, std::function<void()> action);
    void StopWatching();

    int unloadSubscription_ = 0;
    bool leaving_ = false;
};
