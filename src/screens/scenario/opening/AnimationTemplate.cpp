// Building an animation template over its parent.
#include "screens/scenario/opening/AnimationTemplate.h"

#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"

Quenbrook::Platform::GameObject* AnimationTemplate::Instantiate(const std::string& bundle,
                                                                const std::string& name,
                                                                Quenbrook::Platform::GameObject* parent) {
    using namespace Quenbrook::Platform;
    const auto asset = Quenbrook::AssetBundleManager::LoadAsset<TemplateAsset>(bundle, name);
    const TemplateData data = TemplateData::Parse(asset->json, bundle + "/" + name);
    GameObject* object = SceneLoader::Instantiate(data, parent);
    RectTransform& transform = object->Transform();
    transform.sizeDelta = {0, 0};
    // From its anchors: a root canvas's own origin is its corner, not its centre.
    transform.anchoredPosition = {0, 0};
    transform.positionZ = 0;
    transform.localScale = {1, 1, 1};
    return object;
}
