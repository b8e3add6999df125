// The character home screen's backdrop and profile card.
#include "screens/menu/characterhome/CharacterHomeView.h"

#include <cstdio>

#include "app/SceneObjectUtil.h"
#include "app/ViewUtil.h"
#include "app/localization/Localization.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Platform::GameObject;

// Hands the screen's buttons to SetViewItems, puts the chosen character's picture behind them and
// opens a profile card on request. Initialize parses the card's template and createProfile
// instantiates it under the canvas, so createProfile needs Initialize to have run. Backdrop and
// card each read CharacterHomeModel::charId when they are made. profileObj tells whether a card is
// open: createProfile fills it last and OnProfCloseButton empties it.
std::string ShortName(LanguageCode lang) {
    using Quenbrook::Localization;
    // A language without a short form takes English's, or an empty string if that is missing too.
    return Localization::LangToShort(lang).value_or(
        Localization::LangToShort(LanguageCode::English).value_or(""));
}

GameObject& Child(GameObject& root, const char* name) {
    GameObject* child = SceneObjectUtil::FindIn(root, name);
    if (!child) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + name);
    }
    return *child;
}

}  // namespace

CharacterHomeView::CharacterHomeView() {
    using Quenbrook::ViewAssetType;
    std::vector<ViewItem> items;
    for (const char* name : {"FirstEpisodeButton", "MainStoryButton", "ProfileButton", "GalleryButton"}) {
        items.emplace_back(name, ViewAssetType::Button, BUNDLE, true);
    }
    items.emplace_back("BackButton", ViewAssetType::Button, COMMON_BUNDLE, true);
    SetViewItems(std::move(items));
}

void CharacterHomeView::Initialize() {
    const auto asset = Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TemplateAsset>(
        PROFILE_BUNDLE, PROFILE_TEMPLATE);
    profile = Quenbrook::Platform::TemplateData::Parse(asset->json,
                                                       std::string(PROFILE_BUNDLE) + "/" + PROFILE_TEMPLATE);
}

void CharacterHomeView::OnInitView(LanguageCode lang) {
    const std::vector<GameObject*> backgrounds = SceneObjectUtil::Finds(*gameObject().scene, "Background");
    ViewUtil::SetImageSprite(backgrounds, BUNDLE, "Background_" + std::to_string(CharacterHomeModel::charId),
                             ShortName(lang));
}

std::string CharacterHomeView::ProfilePicture(int charId, const std::string& shortName) {
    char name[64];
    // Character 2 with "en" gives "profile_002_en"; a name longer than 63 characters is cut, not
    // written past the buffer.
    std::snprintf(name, sizeof name, "profile_%03d_%s", charId, shortName.c_str());
    return name;
}

std::string CharacterHomeView::ProfileBundle(const std::string& shortName) {
    return std::string(PROFILE_BUNDLE) + "_" + shortName;
}

void CharacterHomeView::createProfile() {
    // A request while a card is open changes nothing, even if the character has changed since.
    if (profileObj.Get()) {
        return;
    }
    GameObject* canvas = Find(CANVAS);
    if (!canvas) {
        throw Quenbrook::ScriptDataException(std::string("object not found. name = ") + CANVAS);
    }
    // The card follows the main language in the save data, while the backdrop uses the language
    // passed to OnInitView.
    const std::string shortName = ShortName(static_cast<LanguageCode>(UserData::global.mainLanguage));
    GameObject* card = Quenbrook::Platform::SceneLoader::Instantiate(profile, canvas);
    try {
        ViewUtil::SetImageSprite({&Child(*card, "ProfileImage")}, ProfileBundle(shortName),
                                 ProfilePicture(CharacterHomeModel::charId, shortName), "");
        auto* close = Child(*card, "CloseButton").GetComponent<Quenbrook::Platform::Button>();
        if (!close) {
            throw Quenbrook::GeneralException("not found Button component in " + card->Path() +
                                              "/CloseButton");
        }
        // The listener looks the view up at the tap, so a tap after the view is gone does nothing.
        const Quenbrook::Platform::Ref<CharacterHomeView> self = this;
        close->onClick.AddListener([self] {
            if (CharacterHomeView* view = self.Get()) {
                view->OnProfCloseButton();
            }
        });
    } catch (...) {
        GameObject::DestroyImmediate(card);  // no half-made card is left on the screen
        throw;
    }
    card->Transform().localScale = {1, 1, 1};
    // Stored only once the card is complete, so a failure above leaves the field empty and the
    // next request can try again.
    profileObj = card;
}

void CharacterHomeView::OnProfCloseButton() {
    if (GameObject* card = profileObj.Get()) {
        // Emptied before the card is destroyed, so a second call finds nothing to close.
        profileObj = nullptr;
        GameObject::Destroy(card);
    }
}
