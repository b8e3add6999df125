// The shake: its target, its random jumps on the real clock and its return to the origin.
#include "engine/commands/transition/Transition003.h"

#include <cmath>

#include "engine/layer/LayerManager.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Camera.h"

namespace Quenbrook::NovelEngine::Command {

using Platform::GameObject;

void Transition003::Validate() {
    RequireExactly(7);
    const ScriptLine& line = parameters();
    targetType = ParseInt(line[1]);
    layerCode = ParseInt(line[2]);
    horizon = ParseFloat(line[3]);
    vertical = ParseFloat(line[4]);
    duration = ParseDouble(line[5]);
    interval = ParseDouble(line[6]);
}

void Transition003::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        DoTransition(playSpeed);
    }
}

bool Transition003::CommandCancel(bool force) {
    (void)force;
    return true;
}

GameObject* Transition003::FindTarget(int type, int code) {
    if (type == TARGET_CAMERA) {
        Platform::Camera* camera = Platform::Camera::Main();
        if (camera == nullptr) {
            // A scene without a camera is drawn as seen from one at rest at the centre; the shake puts
            // that camera there, so it works in every scene (the tools' too).
            camera = &GameObject::Create("Main Camera")->AddComponent<Platform::Camera>();
        }
        return &camera->gameObject();
    }
    if (type == TARGET_BACKGROUND) {
        return LayerManager::Get(Layer::BACKGROUND);
    }
    return LayerManager::Get(Layer::CHARACTER + float(code));
}

void Transition003::DoTransition(float rate) {
    GameObject* target = FindTarget(targetType, layerCode);
    targetTransform = target->Id();
    originPosition = target->Transform().localPosition();
    // A range written negative spans the same places as its size.
    const Platform::Vector2 range{std::fabs(horizon), std::fabs(vertical)};
    minRange = {originPosition.x - range.x, originPosition.y - range.y};
    maxRange = {originPosition.x + range.x, originPosition.y + range.y};
    latestTime = Platform::Time::realtimeSinceStartup;
    deltaTime = 0;
    duration /= rate;
    interval /= rate;
    autoCompleteEvent = false;
    Platform::TweenDesc& tween =
        Platform::Tween::Value(0.0f, float(duration), duration, [this](float) { Frame(); });
    tween.SetOwner(this).SetOnComplete([this] { Finish(); });
    tweenId = tween.id;
}

void Transition003::Frame() {
    if (interval > deltaTime) {
        const double now = Platform::Time::realtimeSinceStartup;
        deltaTime += now - latestTime;
        latestTime = now;
        return;
    }
    deltaTime = 0;
    GameObject* target = GameObject::FromId(targetTransform);
    if (target == nullptr) {
        return;  // the layer went away during the shake
    }
    std::uniform_real_distribution<float> x(minRange.x, maxRange.x);
    std::uniform_real_distribution<float> y(minRange.y, maxRange.y);
    target->Transform().SetLocalPosition({x(random_), y(random_), 0});
}

void Transition003::Finish() {
    tweenId = 0;
    if (GameObject* target = GameObject::FromId(targetTransform)) {
        target->Transform().SetLocalPosition(originPosition);
    }
    InvokeCompleteEvent();
}

}  // namespace Quenbrook::NovelEngine::Command
