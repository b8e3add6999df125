// The ending's language picture and its end.
#include "screens/scenario/opening/ChapterEndScript.h"

#include "app/DebugUtil.h"
#include "platform/object/GameObject.h"

// Shows the picture of the set language, then waits for the animation's end event to report
// completion and remove the object. Language 2 activates index 1.
void ChapterEndScript::Start() {
    for (size_t i = 0; i < textsImage.size(); ++i) {
        if (Quenbrook::Platform::GameObject* picture = textsImage[i].Get()) {
            picture->SetActive(int(i) + 1 == languageNumber);
        }
    }
}

void ChapterEndScript::endAnimation() {
    if (IsDestroyed()) {
        return;  // the ending has already ended
    }
    DebugUtil::Log("end chapterEndAnimation", "");
    // Raised before the destroy, so listeners still receive a live sender.
    OnComplete.Invoke(this);
    Quenbrook::Platform::GameObject::Destroy(&gameObject());
}

void ChapterEndScript::OnAnimationEvent(const std::string& function) {
    if (function == "endAnimation") {
        endAnimation();
    }
}
