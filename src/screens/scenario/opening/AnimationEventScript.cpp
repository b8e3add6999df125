// Forwarding the animator's events.
#include "screens/scenario/opening/AnimationEventScript.h"

#include "platform/object/GameObject.h"

// Passes the animator's events by function name to the derived script's OnAnimationEvent, from
// Awake until OnDestroy; a derived class that overrides either must call the base version.
void AnimationEventScript::Awake() {
    animator_ = gameObject().GetComponent<Quenbrook::Platform::Animator>();
    if (Quenbrook::Platform::Animator* animator = animator_.Get()) {
        listener_ = animator->onEvent.AddListener([this](const Quenbrook::Platform::AnimationEvent& event) {
            OnAnimationEvent(event.functionName);
        });
    }
}

void AnimationEventScript::OnDestroy() {
    if (Quenbrook::Platform::Animator* animator = animator_.Get()) {
        // The listener captures this script, so it must not outlive it.
        animator->onEvent.RemoveListener(listener_);
    }
}
