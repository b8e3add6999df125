// The character home screen's view: the character's backdrop, the four buttons and the profile card that
// opens over the screen.
#pragma once

#include "app/ViewBase.h"
#include "platform/object/Ref.h"
#include "platform/scene/TemplateData.h"

class CharacterHomeView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/characterhome";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr const char* PROFILE_BUNDLE = "ui/characterprofile";
    static constexpr const char* PROFILE_TEMPLATE = "profile";
    static constexpr const char* CANVAS = "MainCanvas";

    // The profile template, read when the view is initialised.
    Quenbrook::Platform::TemplateData profile;
    // The open profile; empty when none is open.
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> profileObj;

    CharacterHomeView();

    void Initialize() override;
    // Every "Background" shows "Background_<charId>" of the screen's archive in `lang`.
    void OnInitView(Quenbrook::LanguageCode lang) override;

    // Opens the profile of CharacterHomeModel::charId in the main language under "MainCanvas" (a profile
    // already open stays the only one); its "CloseButton" closes it.
    void createProfile();
    void OnProfCloseButton();
    // "profile_<charId:3>_<short>" and its archive "ui/characterprofile_<short>".
    static std::string ProfilePicture(int charId, const std::string& shortName);
    static std::string ProfileBundle(const std::string& shortName);
};
