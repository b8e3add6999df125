// The base of every screen's view: the component that fills the screen's fixed images, buttons and texts.
#pragma once

#include <string>
#include <vector>

#include "app/localization/LanguageCode.h"
#include "platform/object/Component.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook {

enum class ViewAssetType : int { Image = 0, Button = 1, Text = 2 };

class ViewBase : public Platform::Component {
  public:
    // One kind of object to fill: every object of `objectName` in the view's scene.
    struct ViewItem {
        std::string objectName;
        ViewAssetType objectType = ViewAssetType::Image;
        std::string assetBundleName;  // empty: the view's own assetBundleName
        std::string assetName;        // a picture name, or the interface-text key of a Text item
        bool localization = false;    // take the picture of the current language

        ViewItem(std::string objectName, ViewAssetType objectType, std::string assetBundleName,
                 bool localization);
        ViewItem(std::string objectName, ViewAssetType objectType, std::string assetBundleName,
                 std::string assetName, bool localization);
    };

    // The items the view fills, in order; subclasses supply theirs.
    virtual const std::vector<ViewItem>& viewItems() const { return viewItems_; }
    virtual void SetViewItems(std::vector<ViewItem> items) { viewItems_ = std::move(items); }

    // The class name the screen table created this view under ("TitleView"); set before InitView.
    std::string className;
    // "ui/" + the class name without its last "View", lower-cased ("TitleView" -> "ui/title"); computed once.
    const std::string& assetBundleName();

    virtual void Initialize() {}
    virtual void OnInitView(LanguageCode lang) { (void)lang; }

    // Fills every item's objects for `lang`, then calls OnInitView; nothing at all without items. A
    // missing object raises ScriptDataException "object not found. name = <objectName>" and the items
    // after it are not applied. Called again with another language to switch a running screen.
    void InitView(LanguageCode lang);
    // The first object of that name in the view's scene, null when there is none.
    Platform::GameObject* Find(const std::string& objectName) const;

  private:
    std::vector<ViewItem> viewItems_;
    std::string assetBundleName_;
    bool assetBundleNameKnown_ = false;
};

// The view of a screen that has no view class of its own: no items.
class NullView : public ViewBase {};

}  // namespace Quenbrook
