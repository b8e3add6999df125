// The shared hide steps of backgrounds, stills, cut-ins and sheets.
#include "engine/commands/ScreenImageHideBase.h"

#include "engine/commands/LayerAlpha.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"

namespace Quenbrook::NovelEngine::Command {

// Fades a layer to alpha 0 with a tween and takes it out of LayerManager when the tween ends;
// forward play goes straight to the removal. Initialize clears the per-line state, so it has to
// run before a subclass's Validate stores the fade time.
void ScreenImageHideBase::Initialize() {
    layer = 0;
    layerId = 0;
    fadeTime = 0;
}

void ScreenImageHideBase::CommandExecute() {
    layerId = GetLayerId();
    if (!LayerManager::Contains(layerId)) {
        return;
    }
    layer = LayerAlpha::IdOf(LayerManager::Get(layerId));
    // From here the tween's callback completes the line; the early return above leaves the flag
    // untouched.
    autoCompleteEvent = false;
    const uint64_t hidden = layer;
    Platform::TweenDesc& tween = Platform::Tween::Value(
        LayerAlpha::First(hidden), 0.0f, fadeTime, [hidden](float alpha) { LayerAlpha::Set(hidden, alpha); });
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        LayerManager::Remove(layerId);
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

void ScreenImageHideBase::CommandForward(bool) {
    LayerManager::Remove(GetLayerId());
}

}  // namespace Quenbrook::NovelEngine::Command
