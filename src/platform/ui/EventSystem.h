// Routes pointer and keyboard events to controls: hit testing top-most first, press, click, drag, hover.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/InputEvent.h"
#include "platform/ui/PointerEvents.h"

namespace Quenbrook::Platform {

class Engine;
class GameObject;
class Graphic;

// All static: one event system per process. Hit tests follow the drawing order (top-most first) over
// graphics with raycastTarget, active and enabled, not under a canvas group with blocksRaycasts off,
// inside their clip rects. A finger that lifts leaves its hover (exit is sent); the mouse keeps it. An
// exception from a handler is logged and the next event goes on.
class EventSystem {
  public:
    // Subscribes to the engine's input phase: every frame routes the events over all loaded scenes
    // (the engine has updated Input already). Returns the subscription id (Engine::inputReceived).
    static int Attach(Engine& engine);

    // Routes one frame's events over the given roots (or every loaded scene's).
    static void Process(const std::vector<InputEvent>& events);
    static void Process(const std::vector<InputEvent>& events, std::span<GameObject* const> roots);

    // The top-most hit graphic at `position` (root pixels), null when none.
    static Graphic* Raycast(Vector2 position, std::span<GameObject* const> roots);
    static std::vector<Graphic*> RaycastAll(Vector2 position, std::span<GameObject* const> roots);

    // The object that takes keyboard input (a focused text field); null for none.
    static GameObject* CurrentSelected();
    static void SetSelected(GameObject* object);

    // Forgets pointer states and the selection (tests, scene resets).
    static void Reset();

    static inline float dragThresholdPixels = 10;
    static inline double multiClickSeconds = 0.3;  // clicks closer than this count up clickCount
};

}  // namespace Quenbrook::Platform
