// The timed wait of a script.
#include "engine/flow/Wait.h"

#include "engine/layer/LayerManager.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"

namespace Quenbrook::NovelEngine::Command {

void Wait::Validate() {
    RequireExactly(2);
    waitTime = ParseFloat(parameters()[1]);
}

void Wait::CommandForward(bool screenUpdate) {
    if (!screenUpdate) {
        return;
    }
    waitTime /= playSpeed;
    Start();
}

// The wait runs on its own empty layer, which is there exactly while a wait runs. Without a drawing
// surface (a run without a screen) it still keeps its time.
void Wait::Start() {
    if (LayerManager::HasCanvas()) {
        LayerManager::Get<Platform::Image>(LayerItem::WAIT, Layer::WAIT);
    }
    autoCompleteEvent = false;
    Platform::TweenDesc& tween = Platform::Tween::Value(0.0f, 1.0f, waitTime, [](float) {});
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        if (LayerManager::Exists()) {
            LayerManager::Remove(Layer::WAIT);
        }
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

}  // namespace Quenbrook::NovelEngine::Command
