// The shutter: its layer, its motion and its undo line.
#include "engine/commands/transition/Transition001.h"

#include "assets/AssetBundleManager.h"
#include "engine/command/CommandTag.h"
#include "engine/layer/LayerManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/archive/SpriteFromAsset.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command {

namespace {

using Platform::GameObject;

// A centred half of the shutter showing the picture at its own size, tinted black.
GameObject* MakeHalf(const char* name, GameObject* parent, std::shared_ptr<Platform::Sprite> picture) {
    GameObject* half = GameObject::Create(name, parent);
    Platform::Image& image = half->AddComponent<Platform::Image>();
    image.sprite = std::move(picture);
    image.color = Platform::Color::Black();
    image.raycastTarget = false;
    image.SetNativeSize();
    return half;
}

GameObject* Half(uint64_t id) {
    // The halves are held by id and looked up on each use, so a layer removed during the motion
    // gives null here instead of a stale pointer, and Place skips that half.
    return id == 0 ? nullptr : GameObject::FromId(id);
}

}  // namespace

void Transition001::Validate() {
    RequireExactly(4);
    // Only 1 closes; every other number opens, which is why the undo line can write "2" for
    // opening.
    closes = ParseInt(parameters()[1]) == 1;
    duration = ParseFloat(parameters()[2]);
    removeFlag = ParseInt(parameters()[3]);
}

void Transition001::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        DoTransition(playSpeed);
    }
}

bool Transition001::CommandCancel(bool force) {
    (void)force;
    return true;
}

std::optional<ScriptLine> Transition001::CreateRewindCommand() {
    // The numbers as read, so "01" undoes like "1".
    return ScriptLine{std::string(CommandTag::TRANSITION001), closes ? "2" : "1", parameters()[2],
                      removeFlag == 0 ? "1" : "0"};
}

GameObject* Transition001::BuildLayer() {
    const auto asset = AssetBundleManager::LoadAsset<Platform::SpriteAsset>(ASSET_BUNDLE, PICTURE);
    const std::shared_ptr<Platform::Sprite> picture = Platform::SpriteFromAsset(*asset);
    GameObject* container = GameObject::Create("Shutter", LayerManager::GetCanvas(LAYER));
    // Over the whole surface, which covers the screen.
    container->Transform().StretchToParent();
    MakeHalf("top", container, picture);
    // Both halves use one picture; the half turn makes the lower one the mirror of the upper one,
    // so that the same edge faces the middle on both.
    MakeHalf("bottom", container, picture)->Transform().localEulerZ = 180;
    LayerManager::Set(LAYER, LayerItem::TRANSITION, container);
    return container;
}

float Transition001::PrepareLayer() {
    GameObject* layer = LayerManager::Contains(LAYER) ? LayerManager::Get(LAYER) : nullptr;
    GameObject* top = layer ? layer->Find("top") : nullptr;
    GameObject* bottom = layer ? layer->Find("bottom") : nullptr;
    // Both halves are needed. If either is absent, the whole layer is built anew and set in place
    // of what was there, so the ids stored below come from one container.
    if (top == nullptr || bottom == nullptr) {
        layer = BuildLayer();
        top = layer->Find("top");
        bottom = layer->Find("bottom");
    }
    topTransform = top->Id();
    bottomTransform = bottom->Id();
    const Platform::Image* image = top->GetComponent<Platform::Image>();
    // The sprite's height is preferred, as MakeHalf sizes the image by it; the rectangle's height
    // stands in when there is no sprite.
    return image && image->sprite ? image->sprite->Height() : top->Transform().rect().height;
}

void Transition001::Place(float value) {
    if (GameObject* top = Half(topTransform)) {
        const Platform::Vector3 at = top->Transform().localPosition();
        // Only y moves. The bottom half below gets the exact negative of this value, which keeps
        // the two symmetric about the middle.
        top->Transform().SetLocalPosition({at.x, baseValue - changeValue * value, at.z});
    }
    if (GameObject* bottom = Half(bottomTransform)) {
        const Platform::Vector3 at = bottom->Transform().localPosition();
        bottom->Transform().SetLocalPosition({at.x, changeValue * value - baseValue, at.z});
    }
}

void Transition001::DoTransition(float rate) {
    const float height = PrepareLayer();
    // Closing runs the halves' centres from 1.44 to 0.44 picture heights off the middle; opening back.
    baseValue = 2 * height * (closes ? 0.72f : 0.22f);
    // The tween's value runs from 0 to the height, so the sign alone sets the way. With a height
    // of 1000, closing starts at 1440 and ends at 1440 - 1000 = 440; opening starts at 440 and
    // ends at 440 + 1000 = 1440.
    changeValue = closes ? 1.0f : -1.0f;
    // Puts the halves at their start before the tween's first step; halves reused from an earlier
    // line would otherwise show at their old place until then.
    Place(0);
    LayerManager::UpdateSort();
    autoCompleteEvent = false;
    Platform::TweenDesc& tween =
        Platform::Tween::Value(0.0f, height, duration / rate, [this](float value) { Place(value); });
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        if (removeFlag == 1) {
            // Removed before the completion is reported, so whatever runs next finds the layer
            // already gone.
            LayerManager::Remove(LAYER);
        }
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

}  // namespace Quenbrook::NovelEngine::Command
