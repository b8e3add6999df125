// Reading the scenario screen's desktop keys once per frame.
#include "screens/scenario/main/ScenarioDesktopInput.h"

#include "platform/input/Input.h"

void ScenarioDesktopInput::Update() {
    using Quenbrook::Platform::Input;
    using Quenbrook::Platform::KeyCode;
    const bool held = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (!accepts || !accepts()) {
        // A release while something else has the keys still ends a held fast-forward.
        if (holdForward && !held) {
            holdForward(false);
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        if (back) {
            back();
        }
        return;
    }
    const float wheel = Input::MouseScrollDelta();
    if (wheel > 0 && backlog) {
        backlog();
        return;
    }
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || wheel < 0) && tap) {
        tap();
        return;
    }
    if (holdForward) {
        holdForward(held);
    }
}
