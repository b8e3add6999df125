// The gallery's controller: the back button, the arrows and the character tabs.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "screens/menu/gallery/GalleryModel.h"
#include "screens/menu/gallery/GalleryView.h"

class GalleryController : public Quenbrook::ControllerBase<GalleryModel, GalleryView> {
  public:
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr const char* CHARACTER_HOME_SCENE = "CharacterHome";

    // Binds "BackButton", "LeftAnnounce", "RightAnnounce" and the tabs "Button01" … "Button05", and
    // notes where the back button leads (the home screen when the gallery was opened from it).
    void Initialize() override;

    // Stops the music and loads the home screen the gallery was opened from; the page is forgotten.
    void OnClickBackBtn();
    // The previous page.
    void OnLightButtonClick();
    // The next page.
    void OnRightButtonClick();
    // Character `charId`'s stills from their first page.
    void OnCharButtonClick(const std::string& name, int charId);

  private:
    void Bind(const std::string& objectName, std::function<void()> action);

    bool backToHome_ = false;
};
