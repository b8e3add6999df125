// The script on the ending object: shows the ending's text picture of one language, and tells the
// scenario screen when the ending animation is over.
#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/object/Ref.h"
#include "screens/scenario/opening/AnimationEventScript.h"

namespace Quenbrook::Platform {
class GameObject;
}

class ChapterEndScript : public AnimationEventScript {
  public:
    int languageNumber = 0;  // the language index (1 Japanese, 2 English, 3 Spanish)
    // Raised (sender: this script) when the ending animation has ended.
    Quenbrook::Platform::Event<Quenbrook::Platform::EventArgs> OnComplete;
    // One text picture per language, in language-index order (set with the template).
    std::vector<Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject>> textsImage;

    // Activates the picture at languageNumber - 1 and deactivates the others (all of them for a number
    // outside the list).
    void Start() override;
    // Logs "end chapterEndAnimation", raises OnComplete and destroys its own object.
    void endAnimation();

  protected:
    // The animation's "endAnimation" event.
    void OnAnimationEvent(const std::string& function) override;
};
