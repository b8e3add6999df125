// Pointer event data and the handler interfaces that controls implement to receive pointer events.
#pragma once

#include "platform/core/Math.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {

struct PointerEventData {
    int pointerId = 0;
    bool touch = false;       // a finger rather than the mouse
    Vector2 position{};       // root pixels, y up
    Vector2 pressPosition{};  // where the pointer went down
    Vector2 delta{};          // movement since the previous event of this pointer
    int clickCount = 0;       // 1 for a single click, 2 for a double click, ...
    double clickTime = 0;     // real seconds of the last click
    bool dragging = false;
    // The data of a pointer lives from press to release and longer, so the objects are kept by id.
    Ref<GameObject> pointerPress;           // the object that received the down event
    Ref<GameObject> pointerCurrentRaycast;  // the top-most object under the pointer now
};

// A component implementing one of these receives the event when its object, or the nearest object
// above the hit one that has such a handler, is the target. Events go to every handler on that object.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Sent on release when the pointer is released over the object that got the down event.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace Quenbrook::Platform
