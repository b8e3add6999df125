// The shake component's per-frame step.
#include "engine/commands/EffectShake.h"

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"

// Shake stores the target, origin and ranges and enables the component; Update then moves the
// target frame by frame until the time is up. The target is held by reference and resolved each
// frame.
void EffectShake::Shake(Quenbrook::Platform::RectTransform* target, float rangeX, float rangeY,
                        float duration, Handler handler) {
    target_ = Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject>(&target->gameObject());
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
    if (target_.Id() == 0) {  // never started; a target destroyed since still lets the shake end on time
        return;
    }
    Quenbrook::Platform::GameObject* target = target_.Get();
    // An origin x of 10 with a range of 3 gives places from 7 up to 13. The spread is around the
    // fixed origin, so the target cannot drift away.
    std::uniform_real_distribution<float> dx(origin_.x - rangeX_, origin_.x + rangeX_);
    std::uniform_real_distribution<float> dy(origin_.y - rangeY_, origin_.y + rangeY_);
    if (target != nullptr) {
        target->Transform().SetWorldPosition({dx(random_), dy(random_)});
    }
    // Time is added after this test, so even a duration of 0 gets one update, which restores the
    // origin at once.
    if (elapsed_ >= duration_) {
        if (target != nullptr) {
            target->Transform().SetWorldPosition(origin_);
        }
        // Disabled before the event, so a handler that calls Shake again leaves the component
        // enabled.
        SetEnabled(false);
        onComplete.Invoke(this);
    }
    elapsed_ += Quenbrook::Platform::Time::deltaTime;
}
