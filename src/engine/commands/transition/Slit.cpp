// Building the slit's object and running its progress.
#include "engine/commands/transition/Slit.h"

#include <utility>

#include "assets/AssetBundleManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace Quenbrook::Trasition {

namespace {

// Draws one slit wipe as an image whose private material carries every setting of the effect.
// Initialize copies the material and builds the object, then Start drives the progress through a
// value tween that calls Write on each step. Stop, the tween's end and the destructor are the ways
// out, and they share tweenId, where 0 means that no tween is running. Initialize has to come
// before Start, because without a material Write does nothing and the time passes with no picture.
constexpr float ToFloat(SlitFadeType type) {
    return type == SlitFadeType::Opaque ? 1.0f : 0.0f;
}

constexpr SlitFadeType Other(SlitFadeType type) {
    return type == SlitFadeType::Opaque ? SlitFadeType::Transparent : SlitFadeType::Opaque;
}

}  // namespace

Slit::Slit(std::string bundle, std::string asset)
    : assetBundle(bundle.empty() ? DEFAULT_BUNDLE : std::move(bundle)),
      assetName(asset.empty() ? DEFAULT_ASSET : std::move(asset)) {
}

Slit::~Slit() {
    if (tweenId != 0) {
        Platform::Tween::Cancel(tweenId);
    }
}

Platform::GameObject* Slit::Initialize(Platform::GameObject* parent, int splitCount, SlitFadeType type,
                                       SlitDirection direction, Platform::Color colour,
                                       Platform::Vector3 position, Platform::Vector2 size) {
    fadeType = type;
    const auto asset = AssetBundleManager::LoadAsset<Platform::MaterialAsset>(assetBundle, assetName);
    // A copy, so the values set below stay with this slit and never reach the loaded asset or
    // another slit made from it.
    material = std::make_shared<Platform::Material>(asset->material);
    material->SetFloat("_Split", float(splitCount));
    material->SetFloat("_FadeType", ToFloat(type));
    material->SetFloat("_Reverse", direction == SlitDirection::Left ? 1.0f : 0.0f);

    Platform::GameObject* object = Platform::GameObject::Create("", parent);
    // Placed from the parent's centre, whatever the parent's own pivot.
    Platform::RectTransform& transform = object->Transform();
    transform.anchorMin = transform.anchorMax = transform.pivot = {0.5f, 0.5f};
    transform.sizeDelta = size;
    transform.anchoredPosition = {position.x, position.y};
    transform.positionZ = position.z;
    transform.localScale = {1, 1, 1};
    Platform::Image& image = object->AddComponent<Platform::Image>();
    image.sprite = Platform::Sprite::Create(Platform::Texture::Solid(1, 1, 0xFFFFFFFFu, "slit"));
    image.material = material;
    image.color = colour;
    image.raycastTarget = false;
    gameObject = object->Id();
    return object;
}

void Slit::Start(double fadeTime, std::function<void()> onComplete, bool reverse) {
    OnComplete = std::move(onComplete);
    fromValue = reverse ? 1.0f : 0.0f;
    toValue = reverse ? 0.0f : 1.0f;
    if (material) {
        // fadeType itself keeps the value from Initialize, so a later forward Start gets it back.
        // An opaque slit run in reverse shows the transparent type while its progress falls from 1
        // to 0.
        material->SetFloat("_FadeType", ToFloat(reverse ? Other(fadeType) : fadeType));
    }
    if (tweenId != 0) {
        // Two tweens at once would both write "_AnimTime". OnComplete already holds the new
        // completion here, so the earlier one is dropped.
        Platform::Tween::Cancel(tweenId);
    }
    // The first frame already shows the start; the tween moves from the next one on.
    Write(fromValue);
    Platform::TweenDesc& tween =
        Platform::Tween::Value(fromValue, toValue, fadeTime, [this](float value) { Write(value); });
    tween.SetOwner(tweenOwner).SetOnComplete([this] {
        // Cleared before the completion runs: a completion that calls Start again stores a new id,
        // and clearing afterwards would wipe that id out and leave the new tween beyond the reach
        // of Stop.
        tweenId = 0;
        if (OnComplete) {
            OnComplete();
        }
    });
    tweenId = tween.id;
}

void Slit::Stop(bool update) {
    if (tweenId != 0) {
        Platform::Tween::Cancel(tweenId);
        tweenId = 0;
    }
    if (update) {
        // The end depends on the last Start: 1 after a forward run, 0 after a reversed one.
        Write(toValue);
    }
    if (OnComplete) {
        OnComplete();
    }
}

float Slit::AnimTime() const {
    // Read back from the material, so between Initialize and Start this is the value that came
    // with the asset.
    return material ? material->GetFloat("_AnimTime") : 0.0f;
}

void Slit::Write(float progress) {
    if (material) {
        material->SetFloat("_AnimTime", progress);
    }
}

}  // namespace Quenbrook::Trasition
