// Filling a view's items per language.
#include "app/ViewBase.h"

#include <algorithm>
#include <cctype>

#include "app/SceneObjectUtil.h"
#include "app/ViewUtil.h"
#include "app/localization/Localization.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"

namespace Quenbrook {

// The asset takes the object's name. It is copied from objectName in the body because `name` has
// already been moved from by then.
ViewBase::ViewItem::ViewItem(std::string name, ViewAssetType type, std::string bundle, bool localized)
    : objectName(std::move(name)),
      objectType(type),
      assetBundleName(std::move(bundle)),
      localization(localized) {
    assetName = objectName;
}

ViewBase::ViewItem::ViewItem(std::string name, ViewAssetType type, std::string bundle, std::string asset,
                             bool localized)
    : objectName(std::move(name)),
      objectType(type),
      assetBundleName(std::move(bundle)),
      assetName(std::move(asset)),
      localization(localized) {
}

// The search for "View" is case-sensitive and runs before lower-casing; it removes the last
// occurrence wherever it stands, so "ViewerView" gives "ui/viewer". Changing className after the
// first call has no effect.
const std::string& ViewBase::assetBundleName() {
    if (!assetBundleNameKnown_) {
        std::string name = className;
        if (const size_t at = name.rfind("View"); at != std::string::npos) {
            name.erase(at, 4);
        }
        // Taken as unsigned char because tolower is undefined for negative values other than EOF.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        assetBundleName_ = "ui/" + name;
        assetBundleNameKnown_ = true;
    }
    return assetBundleName_;
}

void ViewBase::InitView(LanguageCode lang) {
    const std::vector<ViewItem>& items = viewItems();
    if (items.empty()) {
        return;
    }
    // A language without a short name uses the English pictures; if English has none either, the
    // names get no suffix.
    const std::string shortName = Localization::LangToShort(lang).value_or(
        Localization::LangToShort(LanguageCode::English).value_or(""));
    for (const ViewItem& item : items) {
        std::vector<Platform::GameObject*> objects =
            SceneObjectUtil::Finds(*gameObject().scene, item.objectName);
        if (objects.empty()) {
            throw ScriptDataException("object not found. name = " + item.objectName);
        }
        // With className "TitleView" and no bundle in the item, a localized picture comes from
        // "ui/title" plus the language suffix that ViewUtil appends.
        const std::string& bundle = item.assetBundleName.empty() ? assetBundleName() : item.assetBundleName;
        const std::string language = item.localization ? shortName : std::string();
        switch (item.objectType) {
            // Text items ignore the bundle and the localization flag: their text is always looked
            // up for `lang`.
            case ViewAssetType::Text:
                ViewUtil::SetText(objects, item.assetName, lang);
                break;
            case ViewAssetType::Button:
                ViewUtil::SetButtonSprite(objects, bundle, item.assetName, language);
                break;
            case ViewAssetType::Image:
                ViewUtil::SetImageSprite(objects, bundle, item.assetName, language);
                break;
        }
    }
    // Reached only when every item was filled, so an override can rely on the items being in
    // place.
    OnInitView(lang);
}

// A missing object is not an error here, unlike in InitView, so callers must check for null.
Platform::GameObject* ViewBase::Find(const std::string& objectName) const {
    return SceneObjectUtil::Find(*gameObject().scene, objectName);
}

}  // namespace Quenbrook
