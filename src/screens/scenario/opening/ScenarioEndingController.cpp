// Building the ending over its parent.
#include "screens/scenario/opening/ScenarioEndingController.h"

#include <utility>

#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "screens/scenario/opening/AnimationTemplate.h"
#include "screens/scenario/opening/ChapterEndScript.h"

// Builds the chapter ending in a single call. Start lays a black screen and then the ending object
// under the parent, gives the ending's script its language index and hooks onComplete to the
// script's end event. The parent is held as a Ref and looked up when Start runs, so one that is
// gone by then is reported by an exception.
ScenarioEndingController::ScenarioEndingController(Quenbrook::Platform::GameObject* parent_,
                                                   std::function<void()> onComplete_)
    : parent(parent_), onComplete(std::move(onComplete_)) {
}

void ScenarioEndingController::Start() {
    using Quenbrook::Platform::GameObject;
    GameObject* under = parent.Get();
    if (!under) {
        throw Quenbrook::GeneralException("the chapter ending has no parent object");
    }
    GameObject* black = AnimationTemplate::Instantiate(AnimationTemplate::BUNDLE, BLACK_SCREEN, under);
    try {
        GameObject* ending = AnimationTemplate::Instantiate(AnimationTemplate::BUNDLE, ENDING, under);
        ChapterEndScript* script = ending->GetComponent<ChapterEndScript>();
        if (!script) {
            // The catch block below removes only the black screen, so the ending has to go here,
            // before the throw.
            GameObject::DestroyImmediate(ending);
            throw Quenbrook::GeneralException("not found ChapterEndScript component in " +
                                              std::string(ENDING));
        }
        const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.currentLanguage);
        // The stored setting is a language code while the script takes an index, hence the
        // conversion.
        script->languageNumber = Quenbrook::Localization::LangToIndex(lang);
        // A copy: the ending may outlive this controller.
        script->OnComplete.Subscribe([done = onComplete](void*, const Quenbrook::Platform::EventArgs&) {
            // Calling an empty std::function would throw, so an ending without a continuation
            // simply ends.
            if (done) {
                done();
            }
        });
    } catch (...) {
        GameObject::DestroyImmediate(black);
        throw;
    }
}
