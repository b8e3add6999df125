// Watches the primary pointer for slides (swipes and flicks) and raises per-key handlers every frame.
#pragma once

#include <memory>

#include "app/input/KeyInput.h"
#include "app/input/SlideTouch.h"
#include "app/object/SingletonComponent.h"

namespace Quenbrook {

class InputManager : public Object::SingletonComponent<InputManager> {
  public:
    using SlideHandler = Platform::Event<SlideEventArgs>::Handler;

    bool Initialized = false;
    bool slideEvent = false;  // slide detection on
    std::unique_ptr<SlideTouch> slideTouch;
    std::unique_ptr<KeyInput> keyInput;

    // Once: names the singleton's object "InputManager" and creates the slide detector and the key tables.
    static void Initialize();
    // Removes every swipe and flick handler and switches slide detection off (every scene start does).
    static void Reset();

    // Adding a handler switches slide detection on. Returns the id for the matching Remove.
    static int AddSwipeEvent(SlideHandler handler);
    static void RemoveSwipeEvent(int id);
    static int AddFlickEvent(SlideHandler handler);
    static void RemoveFlickEvent(int id);

    static SlideTouch& GetSlideTouch();
    static Swipe& GetSwipe();
    static KeyInput& GetKeyInput();

    // The key check, then (while slide detection is on) the slide check.
    void Update() override;

  private:
    void EnsureParts();
    void SlideCheck();
};

}  // namespace Quenbrook
