// A component that shakes a transform around its position for a time, then puts it back.
#pragma once

#include <functional>
#include <random>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class RectTransform;
}

class EffectShake : public Quenbrook::Platform::Component {
  public:
    using Handler = Quenbrook::Platform::Event<>::Handler;

    EffectShake() { enabled = false; }

    // Records the target's world position as the origin, subscribes `handler` to the completion event,
    // resets the elapsed time and enables itself. Ranges in world units, duration in game seconds.
    void Shake(Quenbrook::Platform::RectTransform* target, float rangeX, float rangeY, float duration,
               Handler handler);
    // Each frame: a random position within origin ± range; once the duration is reached the target goes
    // back to the origin, the component disables itself and raises the completion event. A target destroyed
    // meanwhile is left alone; the shake still ends on time.
    void Update() override;

    Quenbrook::Platform::Event<> onComplete;
    // Seeds the random positions (tests).
    void Seed(unsigned seed) { random_.seed(seed); }

  private:
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> target_;  // the object whose transform shakes
    Quenbrook::Platform::Vector2 origin_{};
    float rangeX_ = 0;
    float rangeY_ = 0;
    float duration_ = 0;
    double elapsed_ = 0;
    std::mt19937 random_{std::random_device{}()};
};
