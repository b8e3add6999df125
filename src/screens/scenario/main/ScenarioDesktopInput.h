// The scenario screen's desktop keys: Enter and Space tap, Escape is the back key, the wheel opens the
// backlog (up) or taps (down), and a held Ctrl fast-forwards through read text.
#pragma once

#include <functional>

#include "platform/object/Component.h"

class ScenarioDesktopInput : public Quenbrook::Platform::Component {
  public:
    // What the keys do; the scenario controller fills them in. Empty ones do nothing.
    std::function<bool()> accepts;  // whether the keys act now
    std::function<void()> tap;
    std::function<void()> back;
    std::function<void()> backlog;
    std::function<void(bool)> holdForward;  // called every frame with whether Ctrl is held

    // Reads the keys and the wheel of this frame.
    void Update() override;
};
