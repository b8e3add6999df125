// The character home screen: the character's free first episodes, main story, profile and gallery.
#pragma once

#include "app/ControllerBase.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "screens/menu/characterhome/CharacterHomeView.h"
#include "screens/menu/home/ScreenRoute.h"

class CharacterHomeController : public Quenbrook::ControllerBase<CharacterHomeModel, CharacterHomeView> {
  public:
    static constexpr const char* SHARE_DIALOG_SCENE = "ShareDialog";

    // Binds the five buttons; the profile archive of the main language closes with the screen.
    void Initialize() override;
    // With the share flag set, the share dialog on top (once: the flag is cleared).
    void Start() override;

    // The chapter select on the character's free first episodes.
    void OnStartButton();
    // The chapter select on the character's main story.
    void OnStoryButton();
    // The profile card.
    void OnProfileButton();
    // The gallery on the character; its back button returns here, to the character it shows then.
    void OnGallaryButton();
    // The character select screen.
    void OnBackButton();

    const ScreenRoute& Route() const { return route_; }

  private:
    void OpenChapterSelect(bool isFree);

    ScreenRoute route_;
};
