// The chapter opening: a wipe covers the screen, the chapter's card shows its header and title in the
// current text language and plays its animation, a second wipe uncovers the screen, then the chapter
// starts. Nothing of it remains afterwards.
#pragma once

#include <functional>
#include <memory>

#include "engine/commands/transition/Slit.h"
#include "platform/object/Ref.h"

namespace Quenbrook {
class ControllerCore;
}
namespace Quenbrook::Platform {
class GameObject;
}
namespace Quenbrook::NovelEngine::MasterEx {
class StoryInfo;
}
class ChapterStartScript;

class ScenarioOpeningController {
  public:
    static constexpr const char* CARD = "ChapterStart";
    static constexpr const char* WIPE_BUNDLE = "transition";
    static constexpr const char* WIPE_MATERIAL = "SlitMaterial001";
    static constexpr double WIPE_TIME = 0.5;    // seconds, each wipe
    static constexpr float TITLE_ALONE_Y = 20;  // the title's height without a header

    enum class Phase { Idle, FirstWipe, Card, SecondWipe, Done };

    // `controller` is the scenario screen's; `parent` the object the card and the wipes are laid over.
    ScenarioOpeningController(int charId, int storyId, int scenarioId, Quenbrook::ControllerCore* controller,
                              Quenbrook::Platform::GameObject* parent, std::function<void()> onComplete);
    // An opening that has not finished stops: its wipe and card go, and onComplete is not called.
    ~ScenarioOpeningController();
    ScenarioOpeningController(const ScenarioOpeningController&) = delete;
    ScenarioOpeningController& operator=(const ScenarioOpeningController&) = delete;

    // Stops the music, builds the card with the chapter's texts and starts the first wipe. A chapter
    // missing from the story master raises the master's error and a missing asset the archive's, before
    // anything is shown. onComplete runs once, when the second wipe has ended; the opening may be
    // destroyed from inside it.
    void Start();

    Phase phase() const { return phase_; }

    int charId;
    int storyId;
    int scenarioId;
    Quenbrook::ControllerCore*
        controller;  // kept for the scenario screen; the card's texts are found in the card
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> parent;
    std::unique_ptr<Quenbrook::Trasition::Slit> slit;  // the wipe now running (or the last one)
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> chapter;  // the card
    std::function<void()> onComplete;

  private:
    static void WriteTexts(Quenbrook::Platform::GameObject& card,
                           const Quenbrook::NovelEngine::MasterEx::StoryInfo& story);
    void StartWipe(Quenbrook::Trasition::SlitFadeType type, Quenbrook::Platform::Color colour,
                   std::function<void()> next);
    void DestroyWipe();
    void Phase1();
    void Phase2();
    void Phase3();

    Phase phase_ = Phase::Idle;
    Quenbrook::Platform::Ref<ChapterStartScript> script_;
    int subscription_ = 0;
};
