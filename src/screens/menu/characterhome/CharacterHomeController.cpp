// The character home screen's buttons and the share dialog after a best ending.
#include "screens/menu/characterhome/CharacterHomeController.h"

#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/gallery/GalleryModel.h"

namespace {

using Quenbrook::Platform::LoadMode;

}  // namespace

void CharacterHomeController::Initialize() {
    ScreenRoute::BindButton(*this, "FirstEpisodeButton", [this] { OnStartButton(); });
    ScreenRoute::BindButton(*this, "MainStoryButton", [this] { OnStoryButton(); });
    ScreenRoute::BindButton(*this, "ProfileButton", [this] { OnProfileButton(); });
    ScreenRoute::BindButton(*this, "GalleryButton", [this] { OnGallaryButton(); });
    ScreenRoute::BindButton(*this, "BackButton", [this] { OnBackButton(); });
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage);
    // A language without a short name has no profile archive of its own to add, so only the common
    // one is listed then. The optional must be tested before it is read.
    if (const auto shortName = Quenbrook::Localization::LangToShort(lang)) {
        relationAssetBundles.push_back(CharacterHomeView::ProfileBundle(*shortName));
    }
    relationAssetBundles.push_back(CharacterHomeView::PROFILE_BUNDLE);
}

void CharacterHomeController::Start() {
    if (!CharacterHomeModel::shareDialogFlg) {
        return;
    }
    // The flag is cleared before the dialog is opened, so it is used up even if the opening fails,
    // and a later start of this screen does not try again.
    CharacterHomeModel::shareDialogFlg = false;
    route_.Open(SHARE_DIALOG_SCENE, false, LoadMode::Additive);
}

void CharacterHomeController::OpenChapterSelect(bool isFree) {
    // The callback fills the static fields the chapter select reads; both episode buttons share it
    // and differ only in isFree. That is captured by value, as a reference to the parameter would
    // dangle if the callback ran after this method returns.
    route_.Open("ChapterSelect", true, LoadMode::Single, [isFree] {
        ChapterSelectModel::charId = CharacterHomeModel::charId;
        ChapterSelectModel::storyId = 1;
        ChapterSelectModel::isFree = isFree;
    });
}

void CharacterHomeController::OnStartButton() {
    OpenChapterSelect(true);
}

void CharacterHomeController::OnStoryButton() {
    OpenChapterSelect(false);
}

void CharacterHomeController::OnProfileButton() {
    // The profile is built inside this view and does not go through the route's Open, so the
    // method has to ask for itself whether another screen is already being opened.
    if (route_.Busy() || !view) {
        return;
    }
    view->createProfile();
}

void CharacterHomeController::OnGallaryButton() {
    route_.Open("Gallery", true, LoadMode::Single, [] {
        GalleryModel::charId = CharacterHomeModel::charId;
        GalleryModel::fromHome = false;
        // The gallery reports its character through this function. It captures nothing and writes
        // to a static field, so it still works after the Single load has replaced this screen and
        // its controller.
        GalleryModel::characterHomeCharId = [](int charId) { CharacterHomeModel::charId = charId; };
    });
}

void CharacterHomeController::OnBackButton() {
    route_.Open("CharacterSelect", true, LoadMode::Single);
}
