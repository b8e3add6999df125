// The timed wait of a script.
#include "engine/flow/Wait.h"

#include "platform/core/Tween.h"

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

void Wait::Start() {
    autoCompleteEvent = false;
    Platform::TweenDesc& tween = Platform::Tween::Value(0.0f, 1.0f, waitTime, [](float) {});
    tween.SetOwner(this).SetOnComplete([this] {
        tweenId = 0;
        InvokeCompleteEvent();
    });
    tweenId = tween.id;
}

}  // namespace Quenbrook::NovelEngine::Command
