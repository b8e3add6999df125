// The shake component's per-frame step.
#include "engine/commands/EffectShake.h"

#include "platform/core/Time.h"
#include "platform/object/RectTransform.h"

void EffectShake::Shake(Quenbrook::Platform::RectTransform* target, float rangeX, float rangeY,
                        float duration, Handler handler) {
    target_ = target;
    origin_ = target->WorldPosition();
    rangeX_ = rangeX;
    rangeY_ = rangeY;
    duration_ = duration;
    if (handler) {
        onComplete.Subscribe(std::move(handler));
    }
    elapsed_ = 0;
    SetEnabled(true);
}

void EffectShake::Update() {
    if (target_ == nullptr) {
        return;
    }
    std::uniform_real_distribution<float> dx(origin_.x - rangeX_, origin_.x + rangeX_);
    std::uniform_real_distribution<float> dy(origin_.y - rangeY_, origin_.y + rangeY_);
    target_->SetWorldPosition({dx(random_), dy(random_)});
    if (elapsed_ >= duration_) {
        target_->SetWorldPosition(origin_);
        SetEnabled(false);
        onComplete.Invoke(this);
    }
    elapsed_ += Quenbrook::Platform::Time::deltaTime;
}
