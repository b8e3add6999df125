// The chapter ending after a story's last chapter: a black screen with the ending animation of the
// current text language. The black screen stays until the scene is left.
#pragma once

#include <functional>

#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class GameObject;
}

class ScenarioEndingController {
  public:
    static constexpr const char* BLACK_SCREEN = "BlackScreen";
    static constexpr const char* ENDING = "ChapterEnd";

    ScenarioEndingController(Quenbrook::Platform::GameObject* parent, std::function<void()> onComplete);

    // Lays the black screen and the ending over the parent; onComplete runs when the ending animation
    // reports its end (also when this controller is gone by then). A missing asset raises the archive's
    // error and leaves nothing behind.
    void Start();

    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> parent;
    std::function<void()> onComplete;
};
