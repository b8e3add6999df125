// The input manager: key handlers and slide detection once per frame.
#include "app/input/InputManager.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"

namespace Quenbrook {

namespace {

// Polls the input once per frame and passes it to the key tables and the slide detector. The
// static functions work on the singleton and create its parts on demand, so handlers can be added
// before Initialize has run. Update raises the key handlers first; SlideCheck then feeds presses
// and releases to SlideTouch, which classifies the slide. That second step runs only while
// slideEvent is set, which adding a swipe or flick handler does and Reset undoes.
Platform::Vector3 PointerPosition() {
    const Platform::Vector2 position = Platform::Input::MousePosition();
    return {position.x, position.y, 0};
}

}  // namespace

// Creates a part only when it is missing, so repeated calls keep the existing subscriptions.
void InputManager::EnsureParts() {
    if (!slideTouch) {
        slideTouch = std::make_unique<SlideTouch>();
        slideTouch->swipe.Way = SlideTouchWay::WAY_4;
        slideTouch->flick.Way = SlideTouchWay::WAY_4;
    }
    if (!keyInput) {
        keyInput = std::make_unique<KeyInput>();
    }
}

void InputManager::Initialize() {
    InputManager& manager = Instance();
    if (manager.Initialized) {
        return;
    }
    manager.gameObject().name = "InputManager";
    manager.EnsureParts();
    manager.Initialized = true;
}

// Key table subscriptions survive this; their owners manage them by id.
void InputManager::Reset() {
    InputManager& manager = Instance();
    manager.EnsureParts();
    manager.slideTouch->swipe.Handler.Clear();
    manager.slideTouch->flick.Handler.Clear();
    manager.slideEvent = false;
}

int InputManager::AddSwipeEvent(SlideHandler handler) {
    InputManager& manager = Instance();
    manager.EnsureParts();
    manager.slideEvent = true;
    return manager.slideTouch->swipe.Handler.Subscribe(std::move(handler));
}

void InputManager::RemoveSwipeEvent(int id) {
    GetSlideTouch().swipe.Handler.Unsubscribe(id);
}

int InputManager::AddFlickEvent(SlideHandler handler) {
    InputManager& manager = Instance();
    manager.EnsureParts();
    manager.slideEvent = true;
    return manager.slideTouch->flick.Handler.Subscribe(std::move(handler));
}

void InputManager::RemoveFlickEvent(int id) {
    GetSlideTouch().flick.Handler.Unsubscribe(id);
}

SlideTouch& InputManager::GetSlideTouch() {
    InputManager& manager = Instance();
    manager.EnsureParts();
    return *manager.slideTouch;
}

Swipe& InputManager::GetSwipe() {
    return GetSlideTouch().swipe;
}

KeyInput& InputManager::GetKeyInput() {
    InputManager& manager = Instance();
    manager.EnsureParts();
    return *manager.keyInput;
}

void InputManager::Update() {
    EnsureParts();
    // Key handlers run before slideEvent is read, so one that adds a slide handler switches
    // detection on within the same frame.
    keyInput->Check();
    if (slideEvent) {
        SlideCheck();
    }
}

void InputManager::SlideCheck() {
    const double now = Platform::Time::realtimeSinceStartup;
    // Press comes before release: if both fall in one frame, the start is stored before PointerUp
    // measures from it.
    if (Platform::Input::GetMouseButtonDown(0)) {
        slideTouch->PointerDown(PointerPosition(), now);
    }
    if (Platform::Input::GetMouseButtonUp(0)) {
        slideTouch->PointerUp(PointerPosition(), now);
    }
}

}  // namespace Quenbrook
