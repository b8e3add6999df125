// The intimacy effect's end event.
#include "screens/scenario/main/FavoriteAnimation.h"

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Animator.h"

void FavoriteAnimation::Initialize(const std::string& value) {
    using namespace Quenbrook::Platform;
    Animator* animator = gameObject().GetComponent<Animator>();
    if (!animator) {
        return;
    }
    // The clips belong to the animator, which may outlive this component: the event finds it by id.
    const Ref<FavoriteAnimation> self(this);
    for (const std::shared_ptr<AnimationClip>& clip : animator->Clips()) {
        AnimationEvent end;
        end.time = clip->length;
        end.functionName = "OnCompleteTrigger";
        end.stringParameter = value;
        end.callback = [self](const AnimationEvent& event) {
            if (FavoriteAnimation* owner = self.Get()) {
                owner->OnCompleteTrigger(event.stringParameter);
            }
        };
        clip->events = {end};
    }
}

void FavoriteAnimation::OnCompleteTrigger(const std::string& value) {
    if (OnComplete.ListenerCount() > 0) {
        OnComplete.Invoke(value);
    }
}
