// The opening's phases: first wipe, card, second wipe.
#include "screens/scenario/opening/ScenarioOpeningController.h"

#include <string_view>
#include <utility>

#include "app/SceneObjectUtil.h"
#include "audio/AudioManager.h"
#include "data/UserData.h"
#include "engine/master/Story.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "screens/scenario/opening/AnimationTemplate.h"
#include "screens/scenario/opening/ChapterStartScript.h"

namespace {

using Quenbrook::Platform::GameObject;

// Looked up in the card: the scenario screen may name other objects alike.
GameObject& Required(GameObject& card, std::string_view name) {
    GameObject* found = SceneObjectUtil::FindIn(card, name);
    if (!found) {
        throw Quenbrook::ScriptDataException("object not found. name = " + std::string(name));
    }
    return *found;
}

Quenbrook::Platform::Text& TextUnder(GameObject& object) {
    auto* text = object.GetComponentInChildren<Quenbrook::Platform::Text>(true);
    if (!text) {
        throw Quenbrook::GeneralException("not found Text component in " + object.Path());
    }
    return *text;
}

}  // namespace

// Only stores its arguments. The story is looked up from the three ids in Start, so ids the master
// lacks are reported there and not here.
ScenarioOpeningController::ScenarioOpeningController(int charId_, int storyId_, int scenarioId_,
                                                     Quenbrook::ControllerCore* controller_,
                                                     GameObject* parent_, std::function<void()> onComplete_)
    : charId(charId_),
      storyId(storyId_),
      scenarioId(scenarioId_),
      controller(controller_),
      parent(parent_),
      onComplete(std::move(onComplete_)) {
}

ScenarioOpeningController::~ScenarioOpeningController() {
    // The handler in the card's script captures this opening, so it is taken off before the
    // members go. After Done the card and the wipe have already been destroyed by Phase3.
    if (ChapterStartScript* script = script_.Get()) {
        script->OnComplete.Unsubscribe(subscription_);
    }
    if (phase_ != Phase::Done) {
        DestroyWipe();
        GameObject::Destroy(chapter.Get());
    }
}

void ScenarioOpeningController::Start() {
    // Only an idle opening starts; a second call while it runs or after it ended does nothing.
    // From here the wipe's end leads to Phase1, the card script's OnComplete to Phase2 and the
    // second wipe's end to Phase3.
    if (phase_ != Phase::Idle) {
        return;
    }
    GameObject* under = parent.Get();
    if (!under) {
        throw Quenbrook::GeneralException("the chapter opening has no parent object");
    }
    Quenbrook::AudioManager::StopBGM(0);
    const Quenbrook::NovelEngine::MasterEx::StoryInfo story =
        Quenbrook::NovelEngine::MasterEx::Story::Get(charId, storyId, scenarioId);

    GameObject* card = AnimationTemplate::Instantiate(AnimationTemplate::BUNDLE, CARD, under);
    card->name = CARD;
    chapter = card;
    try {
        ChapterStartScript* script = card->GetComponent<ChapterStartScript>();
        if (!script) {
            throw Quenbrook::GeneralException("not found ChapterStartScript component in " + card->Path());
        }
        WriteTexts(*card, story);
        StartWipe(Quenbrook::Trasition::SlitFadeType::Opaque, {0, 0, 1, 1}, [this] { Phase1(); });
        // script_ and subscription_ belong together: the destructor uses the one to cancel the
        // other.
        script_ = script;
        subscription_ = script->OnComplete.Subscribe([this](void*, const auto&) { Phase2(); });
    } catch (...) {
        GameObject::DestroyImmediate(card);
        slit.reset();
        throw;
    }
    // Set last, so a start that threw leaves the phase at Idle and Start can be called again.
    phase_ = Phase::FirstWipe;
}

void ScenarioOpeningController::WriteTexts(GameObject& card,
                                           const Quenbrook::NovelEngine::MasterEx::StoryInfo& story) {
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.currentLanguage);
    const std::string& header = story.Header(lang);
    // Written even when empty, so that whatever text the card came with is replaced.
    TextUnder(Required(card, "ChapterText")).SetText(header);
    GameObject& name = Required(card, "ChapterName");
    TextUnder(name).SetText(story.Title(lang));
    // Without a header the title stands alone: its object moves to local height 20 and keeps its x
    // and z.
    if (header.empty()) {
        Quenbrook::Platform::Vector3 position = name.Transform().localPosition();
        position.y = TITLE_ALONE_Y;
        name.Transform().SetLocalPosition(position);
    }
}

void ScenarioOpeningController::StartWipe(Quenbrook::Trasition::SlitFadeType type,
                                          Quenbrook::Platform::Color colour, std::function<void()> next) {
    GameObject* under = parent.Get();
    // Measured anew for each wipe, so the second one fits the parent's size at that moment.
    const Quenbrook::Platform::Rect screen = under->Transform().rect();
    auto wipe = std::make_unique<Quenbrook::Trasition::Slit>(WIPE_BUNDLE, WIPE_MATERIAL);
    GameObject* object = wipe->Initialize(under, 1, type, Quenbrook::Trasition::SlitDirection::Left, colour,
                                          {0, 0, 0}, {screen.width, screen.height});
    object->name = "slit";
    // Stored before it starts, so slit already names the running wipe if the opening is destroyed
    // midway. For the second wipe the assignment also frees the first Slit, whose object Phase1
    // has destroyed.
    slit = std::move(wipe);
    slit->Start(WIPE_TIME, std::move(next), false);
}

// Removes the wipe's object but keeps the Slit itself until the next wipe replaces it or the
// opening goes. Phase1 and Phase3 run as the wipe's own continuation, so this is not the place to
// free it.
void ScenarioOpeningController::DestroyWipe() {
    if (slit) {
        GameObject::Destroy(GameObject::FromId(slit->gameObject));
    }
}

void ScenarioOpeningController::Phase1() {
    DestroyWipe();
    // Set before the animation restarts, because Phase2 accepts the card's end only in this phase.
    // An end raised during the first wipe is ignored, and the restarted animation supplies the one
    // that counts.
    phase_ = Phase::Card;
    // Off and on again: the card's animation plays from its start.
    if (GameObject* card = chapter.Get()) {
        if (auto* animator = card->GetComponent<Quenbrook::Platform::Animator>()) {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
    }
}

void ScenarioOpeningController::Phase2() {
    if (phase_ != Phase::Card) {
        return;  // the card's end is taken once
    }
    // Changed before the wipe is built, so another end event from the card is turned away by the
    // check above.
    phase_ = Phase::SecondWipe;
    StartWipe(Quenbrook::Trasition::SlitFadeType::Transparent, {0, 0, 0, 1}, [this] { Phase3(); });
}

void ScenarioOpeningController::Phase3() {
    GameObject::Destroy(chapter.Get());
    DestroyWipe();
    // Done has to be set before the continuation runs: if that destroys the opening, the
    // destructor sees there is nothing left to remove.
    phase_ = Phase::Done;
    // Last: the scenario screen may destroy this opening from inside its continuation.
    if (onComplete) {
        // The function runs from a local, so it stays alive even when the opening that held it is
        // destroyed during the call. A moved-from std::function has no guaranteed state, so the
        // member is cleared explicitly.
        const std::function<void()> done = std::move(onComplete);
        onComplete = nullptr;
        done();
    }
}
