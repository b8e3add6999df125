// Pointer routing: down/up/click with click counts, drag past a threshold, hover enter/exit, key focus.
#include "platform/ui/EventSystem.h"

#include <exception>
#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardHandler.h"
#include "platform/ui/UiTree.h"

namespace Quenbrook::Platform {

namespace {

// Turns input events into handler calls on scene objects. Process takes the events in order:
// pointer events are hit-tested and passed to PointerDown, PointerMove or PointerUp with the state
// kept for that pointer, while key and text events go to the selected object. A press records its
// targets, and later moves and the release work from that record. Objects are remembered by id and
// looked up through Live at each use, so one that has since gone is skipped.
struct PointerState {
    PointerEventData data;
    uint64_t press = 0;  // object that got the down event
    uint64_t click = 0;  // object that gets the click if released over it
    uint64_t drag = 0;   // object that handles dragging
    uint64_t hover = 0;  // object that got the enter event
    uint64_t lastClick = 0;
    bool pressed = false;
    bool eligibleForClick = false;
};

std::map<int, PointerState> pointers;
uint64_t selected = 0;

// Id 0 stands for no object, matching what IdOf gives for null.
GameObject* Live(uint64_t id) {
    return id ? GameObject::FromId(id) : nullptr;
}
uint64_t IdOf(const GameObject* object) {
    return object ? object->Id() : 0;
}

// A handler counts only if it is also a Component that is active and enabled, so a disabled
// control lets the search go on to its parents.
template <class I>
bool HasHandler(const GameObject& object) {
    for (I* handler : object.GetComponents<I>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (component && component->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` upwards with an active handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* start) {
    // The search begins at the hit object itself, so a press on a label inside a button climbs to
    // the button. A null start gives null.
    for (GameObject* object = start; object; object = object->Parent()) {
        if (HasHandler<I>(*object)) {
            return object;
        }
    }
    return nullptr;
}

// The active check is made just before each call, because an earlier handler may have disabled a
// later one. The try block sits inside the loop so that one throwing handler does not keep the
// others on the object from running.
template <class I, class Call>
void Execute(GameObject* target, Call call) {
    if (!target) {
        return;
    }
    for (I* handler : target->GetComponents<I>()) {
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            call(*handler);
        } catch (const std::exception& error) {
            Log::Write(LogType::Exception, target->Path() + ": " + error.what());
        }
    }
}

GameObject* HitObject(Vector2 position, std::span<GameObject* const> roots) {
    Graphic* hit = EventSystem::Raycast(position, roots);
    return hit ? &hit->gameObject() : nullptr;
}

// Hover belongs to the nearest enter handler, not to the graphic hit, so moving between two
// children of one control sends nothing. A null hit sends the exit alone.
void UpdateHover(PointerState& state, GameObject* hit) {
    GameObject* entered = FindHandler<IPointerEnterHandler>(hit);
    GameObject* previous = Live(state.hover);
    if (entered == previous) {
        return;
    }
    Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
    state.hover = IdOf(entered);
    Execute<IPointerEnterHandler>(entered, [&](IPointerEnterHandler& h) { h.OnPointerEnter(state.data); });
}

// A press away from a keyboard handler finds no target and so clears the selection, which is how a
// focused field loses focus.
void SelectFor(GameObject* hit) {
    GameObject* target = FindHandler<IKeyboardHandler>(hit);
    if (IdOf(target) != selected) {
        EventSystem::SetSelected(target);
    }
}

void PointerDown(PointerState& state, GameObject* hit) {
    PointerEventData& data = state.data;
    data.pressPosition = data.position;
    data.delta = {};
    data.dragging = false;
    // Hover is brought up to date first, so a control gets its enter before its down even when no
    // move came before the press.
    UpdateHover(state, hit);
    SelectFor(hit);
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // An object that handles clicks but not downs still counts as pressed, for click counting and
    // pointerPress.
    GameObject* pressed = press ? press : click;
    const double now = Time::unscaledTime;
    // Each press is timed from the previous one, not from the first: with a 0.3 second limit,
    // presses on one object at 1.0, 1.2 and 1.4 count 1, 2, 3. Another object or a longer gap
    // starts again at 1.
    if (IdOf(pressed) == state.lastClick && now - data.clickTime < EventSystem::multiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    state.lastClick = IdOf(pressed);
    state.press = IdOf(pressed);
    state.click = IdOf(click);
    state.drag = IdOf(FindHandler<IDragHandler>(hit));
    state.pressed = true;
    state.eligibleForClick = true;
    data.pointerPress = pressed;
    // Called last, so down handlers already see the new click count and pointerPress.
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void BeginDragIfFar(PointerState& state) {
    PointerEventData& data = state.data;
    GameObject* drag = Live(state.drag);
    // Distance is taken from the press position, not the last move, so slow drags add up. With a
    // threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
    if (!drag || data.dragging ||
        (data.position - data.pressPosition).Length() < EventSystem::dragThresholdPixels) {
        return;
    }
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    GameObject* press = Live(state.press);
    // When one object handles both press and drag, nothing is cancelled: it still gets its up, and
    // its click if released over it.
    if (press && press != drag) {
        // Dragging a scroll view away from a button under the finger cancels the button's press.
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Clearing the id keeps the release from sending a second up to this object.
        state.press = 0;
        state.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
}

void PointerMove(PointerState& state, GameObject* hit) {
    UpdateHover(state, hit);
    if (!state.pressed) {
        return;
    }
    BeginDragIfFar(state);
    if (state.data.dragging) {
        // The move that crosses the threshold sends the first OnDrag right after OnBeginDrag. The
        // target is the recorded one, so a drag goes on after the pointer leaves it.
        Execute<IDragHandler>(Live(state.drag), [&](IDragHandler& h) { h.OnDrag(state.data); });
    }
}

void PointerUp(PointerState& state, GameObject* hit) {
    PointerEventData& data = state.data;
    if (state.pressed) {
        // The release position is handled as a move first, so a jump since the last move can still
        // start a drag and cancel the click.
        PointerMove(state, hit);
    }
    GameObject* press = Live(state.press);
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* click = Live(state.click);
    // The handler is searched for again from the object under the release, so letting go over a
    // different child of the same button still clicks. The target is looked up after the up
    // handlers, which may have destroyed it.
    if (state.eligibleForClick && click && FindHandler<IPointerClickHandler>(hit) == click) {
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(Live(state.drag), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Reset after the calls above, so up, click and end-drag handlers can still read whether this
    // was a drag.
    data.dragging = false;
    data.pointerPress = nullptr;
    state.pressed = false;
    // hover and lastClick are kept: the first for the next enter or exit, the second for counting
    // a following click.
    state.press = state.click = state.drag = 0;
}

void PointerEvent(const InputEvent& event, std::span<GameObject* const> roots) {
    // A pointer id seen for the first time gets a fresh state here.
    PointerState& state = pointers[event.pointerId];
    PointerEventData& data = state.data;
    data.pointerId = event.pointerId;
    data.touch = event.touch;
    // Must come before position is overwritten, since it measures the step from the previous
    // event.
    data.delta = event.position - data.position;
    data.position = event.position;
    GameObject* hit = HitObject(event.position, roots);
    data.pointerCurrentRaycast = hit;
    switch (event.type) {
        case InputEventType::PointerDown:
            PointerDown(state, hit);
            break;
        case InputEventType::PointerMove:
            PointerMove(state, hit);
            break;
        default:
            PointerUp(state, hit);
            if (event.touch) {
                // A lifted finger is over nothing any more; left hovering, the control would stay lit.
                UpdateHover(state, nullptr);
            }
            break;
    }
}

void KeyboardEvent(const InputEvent& event) {
    GameObject* target = Live(selected);
    if (!target) {
        return;
    }
    Execute<IKeyboardHandler>(target, [&](IKeyboardHandler& h) {
        if (event.type == InputEventType::KeyDown) {
            h.OnKeyDown(event.key);
        } else if (event.type == InputEventType::TextInput) {
            h.OnTextInput(event.text);
        } else if (event.type == InputEventType::TextComposition) {
            h.OnComposition(event.text, event.compositionCursor);
        }
    });
}

}  // namespace

int EventSystem::Attach(Engine& engine) {
    return engine.inputReceived.Subscribe([](void*, const InputFrameArgs& args) {
        static const std::vector<InputEvent> none;
        Process(args.events ? *args.events : none);
    });
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    if (events.empty()) {
        return;
    }
    // The roots are gathered once per batch, not again for each event.
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    Process(events, roots);
}

void EventSystem::Process(const std::vector<InputEvent>& events, std::span<GameObject* const> roots) {
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEventType::PointerDown:
            case InputEventType::PointerMove:
            case InputEventType::PointerUp:
                PointerEvent(event, roots);
                break;
            case InputEventType::KeyDown:
            case InputEventType::TextInput:
            case InputEventType::TextComposition:
                KeyboardEvent(event);
                break;
            default:
                break;
        }
    }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 position, std::span<GameObject* const> roots) {
    UiDrawList list;
    UiTree::Collect(roots, list);
    std::vector<Graphic*> hits;
    // The list is in drawing order, so walking it backwards puts the top-most graphic first;
    // Raycast relies on this when it takes the front.
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycastTarget || !CanvasGroup::BlocksRaycasts(graphic->gameObject())) {
            continue;
        }
        // A negative clip index means the graphic is not clipped.
        if (it->clipIndex >= 0 && !list.clips[size_t(it->clipIndex)].Contains(position)) {
            continue;
        }
        if (graphic->HitTest(position)) {
            hits.push_back(graphic);
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 position, std::span<GameObject* const> roots) {
    const std::vector<Graphic*> hits = RaycastAll(position, roots);
    return hits.empty() ? nullptr : hits.front();
}

GameObject* EventSystem::CurrentSelected() {
    return Live(selected);
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = Live(selected);
    // Changed before the old object is told, so its OnDeselect already sees the new selection.
    // Selecting the same object again sends nothing.
    selected = IdOf(object);
    if (previous && previous != object) {
        Execute<IKeyboardHandler>(previous, [](IKeyboardHandler& h) { h.OnDeselect(); });
    }
}

// No handler is called: pressed, hovered or selected objects get no up, exit or deselect.
void EventSystem::Reset() {
    pointers.clear();
    selected = 0;
}

}  // namespace Quenbrook::Platform
