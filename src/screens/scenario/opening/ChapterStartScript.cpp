// The chapter card's two calls.
#include "screens/scenario/opening/ChapterStartScript.h"

#include "app/DebugUtil.h"

void ChapterStartScript::Awake() {
    AnimationEventScript::Awake();
    awake();
}

void ChapterStartScript::awake() {
    if (Quenbrook::Platform::Animator* animator = OwnAnimator()) {
        animator->SetEnabled(false);
    }
}

void ChapterStartScript::endAnimation() {
    DebugUtil::Log("end chapterStartAnimation", "");
    OnComplete.Invoke(this);
}

void ChapterStartScript::OnAnimationEvent(const std::string& function) {
    // "awake" is not taken from the animation: the opening replays the animation from its start, where
    // such an event would stop it again.
    if (function == "endAnimation") {
        endAnimation();
    }
}
