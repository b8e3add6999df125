// The shared show steps of backgrounds, stills, cut-ins and sheets.
#include "engine/commands/ScreenImageShowBase.h"

#include "engine/commands/LayerAlpha.h"
#include "engine/commands/LayerRecord.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command {

// Builds a picture on a layer, stores the script line as that layer's data and tweens its alpha
// from fromAlpha to toAlpha. With overlap, the old picture is first moved one index down and stays
// there until OnFadeEnd removes it. Initialize has to run before a subclass's Validate, which
// writes the fade and alphas over these defaults.
void ScreenImageShowBase::Initialize() {
    oldLayer = 0;
    layer = 0;
    layerId = 0;
    fadeTime = 0;
    fromAlpha = 0;
    toAlpha = 1;
}

void ScreenImageShowBase::SetFadeTime(float seconds) {
    fadeTime = seconds;
    // A fade of 0 builds the picture at alpha 1 and tweens from 1 to 1; a fade of 0.5 builds it at
    // 0 and raises it to 1.
    fromAlpha = seconds == 0 ? 1.0f : 0.0f;
}

void ScreenImageShowBase::Record() {
    LayerManager::SetData(layerId, LayerRecord::Join(parameters()));
}

void ScreenImageShowBase::CommandExecute() {
    layerId = GetLayerId();
    const bool overlap = IsOverlap() && LayerManager::Contains(layerId);
    if (overlap) {
        // Frees the slot before LoadLayer fills it: with layerId 10 the old picture waits at 9.
        oldLayer = LayerAlpha::IdOf(LayerManager::Move(layerId, OldLayerId()));
    }
    try {
        layer = LayerAlpha::IdOf(LoadLayer(fromAlpha));
    } catch (...) {
        // The layer keeps the picture it had.
        if (overlap) {
            LayerManager::Move(OldLayerId(), layerId);
            oldLayer = 0;
        }
        throw;
    }
    Record();
    LayerManager::UpdateSort();
    autoCompleteEvent = false;
    const uint64_t shown = layer;
    const float from = fromAlpha;
    const float to = toAlpha;
    Platform::TweenDesc& tween =
        Platform::Tween::Value(from, to, fadeTime, [shown](float alpha) { LayerAlpha::Set(shown, alpha); });
    tween.SetOwner(this).SetOnComplete([this] { OnFadeEnd(); });
    tweenId = tween.id;
}

void ScreenImageShowBase::OnFadeEnd() {
    tweenId = 0;
    // Nonzero only if this line moved a picture down, so an unrelated layer one index below is
    // left alone.
    if (oldLayer != 0) {
        LayerManager::Remove(OldLayerId());
    }
    InvokeCompleteEvent();
}

void ScreenImageShowBase::CommandForward(bool screenUpdate) {
    layerId = GetLayerId();
    if (screenUpdate) {
        LoadLayer(1);
        LayerManager::UpdateSort();
    }
    LayerManager::Get<Platform::Image>(GetLayerItem(), layerId);
    Record();
}

}  // namespace Quenbrook::NovelEngine::Command
