// Filling scene objects' images, buttons and texts from the archives and the interface-text table.
#pragma once

#include <string>
#include <vector>

#include "app/localization/LanguageCode.h"

namespace Quenbrook::Platform {
class GameObject;
class RectTransform;
}  // namespace Quenbrook::Platform

class ViewUtil {
  public:
    using GameObject = Quenbrook::Platform::GameObject;

    // Shows the picture `assetName` + suffix of the archive `assetBundleName` + suffix on every object's
    // image, where suffix is "_" + lang for a non-empty lang. An object without an image raises
    // GeneralException "not found Image component in {0}. assetBundleName={1},assetName={2},lang={3}";
    // the objects before it keep the new picture.
    static void SetImageSprite(const std::vector<GameObject*>& objects, const std::string& assetBundleName,
                               const std::string& assetName, const std::string& lang);
    // The same for buttons, with the optional state pictures asset + "_disable", "_highlight" and
    // "_press" (+ suffix) taken when the archive holds them.
    static void SetButtonSprite(const std::vector<GameObject*>& objects, const std::string& assetBundleName,
                                const std::string& assetName, const std::string& lang);
    // Puts the interface text `textId` in `lang` into every object's text control.
    static void SetText(const std::vector<GameObject*>& objects, const std::string& textId,
                        Quenbrook::LanguageCode lang);
    // Scale 1, no rotation, anchors and pivot at the centre, position 0.
    static void InitLayoutBox(Quenbrook::Platform::RectTransform& box);
};
