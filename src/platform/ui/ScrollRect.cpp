// Scroll view dragging, clamping, normalized positions and gliding after a flick.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/ui/RectMask2D.h"

namespace Quenbrook::Platform {

// Scrolls by shifting the content's anchoredPosition. Drags and glides both go through MoveBy,
// which applies the shift, lets Clamp correct it and then reports the new position, while
// SetNormalizedPosition works out its own shift and bypasses Clamp. Edges are compared as world
// rects, so each difference is converted by UnitsPerPixel before it is added. OnDrag leaves a
// velocity behind, and LateUpdate spends it once dragging_ is false.
GameObject& ScrollRect::Viewport() const {
    GameObject* view = viewport.Get();
    return view ? *view : gameObject();
}

// A mask already on the viewport is kept, so its object does not get a second one.
void ScrollRect::Awake() {
    GameObject& view = Viewport();
    if (!view.GetComponent<RectMask2D>()) {
        view.AddComponent<RectMask2D>();
    }
}

float ScrollRect::UnitsPerPixel() const {
    GameObject* moved = content.Get();
    if (!moved || !moved->Parent()) {
        return 1;
    }
    // The determinant is an area factor, so its root is the length factor: a parent scaled by 2
    // has determinant 4 and gives 0.5 units per pixel. A parent scaled to zero falls back to 1
    // instead of dividing by zero.
    const float det = std::fabs(moved->Parent()->Transform().LocalToWorldMatrix().Determinant());
    return det > 0 ? 1.0f / std::sqrt(det) : 1.0f;
}

Vector2 ScrollRect::NormalizedPosition() const {
    GameObject* moved = content.Get();
    if (!moved) {
        return {};
    }
    const Rect view = Viewport().Transform().WorldRect();
    const Rect box = moved->Transform().WorldRect();
    const float spareX = box.width - view.width;
    const float spareY = box.height - view.height;
    // A view at x 0, 100 wide, over content at x -50, 300 wide, has 200 to spare and gives 50 /
    // 200 = 0.25. Content that fits has no range to divide by and reports 0.
    return {spareX > 0 ? (view.x - box.x) / spareX : 0.0f, spareY > 0 ? (view.y - box.y) / spareY : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    GameObject* moved = content.Get();
    if (!moved) {
        return;
    }
    const Rect view = Viewport().Transform().WorldRect();
    const Rect box = moved->Transform().WorldRect();
    // Inverse of NormalizedPosition: 0.25 with 200 to spare puts the content's left edge 50 before
    // the view's.
    const Vector2 target{view.x - value.x * std::max(0.0f, box.width - view.width),
                         view.y - value.y * std::max(0.0f, box.height - view.height)};
    const float units = UnitsPerPixel();
    const Vector2 move{horizontal ? (target.x - box.x) * units : 0,
                       vertical ? (target.y - box.y) * units : 0};
    // Setting the position it already has raises no event, which also ends a loop of listeners
    // setting each other.
    if (move.x != 0 || move.y != 0) {
        moved->Transform().anchoredPosition += move;
        Redraw::Mark();
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::Clamp() {
    GameObject* moved = content.Get();
    if (!moved || movementType == ScrollMovement::Unrestricted) {
        return;
    }
    const Rect view = Viewport().Transform().WorldRect();
    const Rect box = moved->Transform().WorldRect();
    // Content smaller than the view keeps its start edge (left, top) at the view's.
    auto offset = [](float viewMin, float viewSize, float boxMin, float boxSize, bool topAligned) {
        // World y points up, so the top edge is the minimum plus the size, and that is the edge to
        // align vertically.
        if (boxSize <= viewSize) {
            return topAligned ? (viewMin + viewSize) - (boxMin + boxSize) : viewMin - boxMin;
        }
        // A gap at the low edge is closed: with the view at 0..100 and content at 10..210 the
        // shift is -10.
        if (boxMin > viewMin) {
            return viewMin - boxMin;
        }
        // A gap at the high edge is closed: content at -150..50 in the same view shifts by 50.
        if (boxMin + boxSize < viewMin + viewSize) {
            return (viewMin + viewSize) - (boxMin + boxSize);
        }
        return 0.0f;
    };
    const float units = UnitsPerPixel();
    const Vector2 move{horizontal ? offset(view.x, view.width, box.x, box.width, false) * units : 0,
                       vertical ? offset(view.y, view.height, box.y, box.height, true) * units : 0};
    if (move.x != 0 || move.y != 0) {
        moved->Transform().anchoredPosition += move;
        // Only the axis that hit an edge loses its speed, so a diagonal glide goes on along the
        // other one.
        velocity = {move.x != 0 ? 0 : velocity.x, move.y != 0 ? 0 : velocity.y};
    }
}

void ScrollRect::MoveBy(Vector2 units) {
    GameObject* moved = content.Get();
    if (!moved) {
        return;
    }
    moved->Transform().anchoredPosition += Vector2{horizontal ? units.x : 0, vertical ? units.y : 0};
    // Clamping comes before the event so that listeners get the corrected position.
    Clamp();
    Redraw::Mark();
    onValueChanged.Invoke(NormalizedPosition());
}

// A press alone halts a glide, even if no drag follows.
void ScrollRect::OnPointerDown(PointerEventData&) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const Vector2 units = data.delta * UnitsPerPixel();
    MoveBy(units);
    const float dt = float(Time::unscaledDeltaTime);
    // The blend weight grows with the frame time: 0.02 s takes a fifth of the new speed, and 0.1 s
    // or more takes all of it. This runs after MoveBy, so Clamp's zeroing acts on the old velocity
    // before the blend.
    if (dt > 0) {
        // Smoothed, so one jittery event does not decide the glide.
        velocity = Vector2::Lerp(velocity, units / dt, std::min(1.0f, dt * 10));
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia || (velocity.x == 0 && velocity.y == 0)) {
        return;
    }
    const float dt = float(Time::unscaledDeltaTime);
    MoveBy(velocity * dt);
    // Raising to the power of dt makes the slowdown independent of the frame rate: two half-second
    // steps leave the same 0.135 as one full second. It follows MoveBy so that an axis stopped by
    // Clamp stays at zero.
    velocity = velocity * std::pow(decelerationRate, dt);
    // Decay by a factor only approaches zero, so speeds below 1 unit per second are cut off to end
    // the glide and its redraws.
    if (velocity.Length() < 1) {
        velocity = {};
    }
}

}  // namespace Quenbrook::Platform
