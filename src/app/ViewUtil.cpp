// Filling scene objects from the archives and the interface-text table.
#include "app/ViewUtil.h"

#include <memory>

#include "app/localization/Localization.h"
#include "assets/AssetBundleManager.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Quenbrook::Platform;
using Quenbrook::AssetBundleManager;

std::shared_ptr<Sprite> LoadSprite(const std::string& bundle, const std::string& asset) {
    return SpriteFromAsset(*AssetBundleManager::LoadAsset<SpriteAsset>(bundle, asset));
}

// Asks the archive first, so an absent picture becomes null instead of a load request for
// something that is not there.
std::shared_ptr<Sprite> LoadOptional(const std::string& bundle, const std::string& asset) {
    return AssetBundleManager::Contains(bundle, asset) ? LoadSprite(bundle, asset) : nullptr;
}

// The same suffix goes on archive and picture names: "xx" gives "_xx", while an empty language
// leaves both names unchanged.
std::string Suffix(const std::string& lang) {
    return lang.empty() ? std::string() : "_" + lang;
}

// Reports the names as the caller passed them, before the suffix is added; the language is listed
// separately.
std::string Details(const std::string& bundle, const std::string& asset, const std::string& lang) {
    return ". assetBundleName=" + bundle + ",assetName=" + asset + ",lang=" + lang;
}

}  // namespace

void ViewUtil::SetImageSprite(const std::vector<GameObject*>& objects, const std::string& assetBundleName,
                              const std::string& assetName, const std::string& lang) {
    const std::string suffix = Suffix(lang);
    // Loaded once, ahead of the loop, so all objects share one sprite and a load that throws
    // leaves every object as it was.
    const std::shared_ptr<Sprite> sprite = LoadSprite(assetBundleName + suffix, assetName + suffix);
    for (GameObject* object : objects) {
        Image* image = object->GetComponent<Image>();
        if (!image) {
            throw Quenbrook::GeneralException("not found Image component in " + object->name +
                                              Details(assetBundleName, assetName, lang));
        }
        image->sprite = sprite;
    }
}

// The language suffix follows the state: asset "start" in language "xx" looks for "start_press_xx"
// in the suffixed archive. The normal picture is required, the three state pictures are not.
void ViewUtil::SetButtonSprite(const std::vector<GameObject*>& objects, const std::string& assetBundleName,
                               const std::string& assetName, const std::string& lang) {
    const std::string suffix = Suffix(lang);
    const std::string bundle = assetBundleName + suffix;
    const std::shared_ptr<Sprite> sprite = LoadSprite(bundle, assetName + suffix);
    SpriteState states;
    states.disabledSprite = LoadOptional(bundle, assetName + "_disable" + suffix);
    states.highlightedSprite = LoadOptional(bundle, assetName + "_highlight" + suffix);
    states.pressedSprite = LoadOptional(bundle, assetName + "_press" + suffix);
    for (GameObject* object : objects) {
        Button* button = object->GetComponent<Button>();
        Image* image = object->GetComponent<Image>();
        // Both components are checked before either is changed, so the failing object is left
        // untouched, though buttons earlier in the list have already been switched.
        if (!button || !image) {
            throw Quenbrook::GeneralException("not found Button or Image component in " + object->name +
                                              Details(assetBundleName, assetName, lang));
        }
        image->sprite = sprite;
        button->transition = SelectableTransition::SpriteSwap;
        // The whole set is replaced, including null entries, so a state picture from the previous
        // language cannot linger when the new archive lacks one.
        button->spriteState = states;
    }
}

// The text is looked up once for all objects. A missing Text component throws at that object;
// those before it keep the new text.
void ViewUtil::SetText(const std::vector<GameObject*>& objects, const std::string& textId,
                       Quenbrook::LanguageCode lang) {
    const std::string& text = Quenbrook::Localization::GetText(textId, lang);
    for (GameObject* object : objects) {
        Text* control = object->GetComponent<Text>();
        if (!control) {
            throw Quenbrook::GeneralException("not found Text component in " + object->name + ". textId=" +
                                              textId + ",lang=" + Quenbrook::LanguageName(lang));
        }
        control->SetText(text);
    }
}

// Resets placement only: the box's size is not touched, so callers set it separately. With both
// anchors on the centre point, the box no longer stretches with its parent.
void ViewUtil::InitLayoutBox(RectTransform& box) {
    box.localScale = {1, 1, 1};
    box.localEulerZ = 0;
    box.anchoredPosition = {0, 0};
    box.anchorMin = {0.5f, 0.5f};
    box.anchorMax = {0.5f, 0.5f};
    box.positionZ = 0;
    box.pivot = {0.5f, 0.5f};
}
