// The base of the scripts on animated objects: the animation's events call their functions by name.
#pragma once

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Animator.h"

class AnimationEventScript : public Quenbrook::Platform::Component {
  public:
    // Listens to the animator on the same object (none: the script gets no events).
    void Awake() override;
    void OnDestroy() override;

  protected:
    // An event of the animation reached its time; `function` is the name the clip gives it.
    virtual void OnAnimationEvent(const std::string& function) = 0;
    Quenbrook::Platform::Animator* OwnAnimator() const { return animator_.Get(); }

  private:
    Quenbrook::Platform::Ref<Quenbrook::Platform::Animator> animator_;
    int listener_ = 0;
};
