// The script on the chapter card: the card waits until the opening starts its animation, and tells the
// opening when the animation is over.
#pragma once

#include "platform/core/Event.h"
#include "screens/scenario/opening/AnimationEventScript.h"

class ChapterStartScript : public AnimationEventScript {
  public:
    // Raised (sender: this script) when the card's animation has ended.
    Quenbrook::Platform::Event<Quenbrook::Platform::EventArgs> OnComplete;

    // Disables the object's animator: the card holds its first pose until the opening plays it.
    void awake();
    // Logs "end chapterStartAnimation" and raises OnComplete.
    void endAnimation();

    // The card's creation calls awake().
    void Awake() override;

  protected:
    // The animation's "endAnimation" event.
    void OnAnimationEvent(const std::string& function) override;
};
