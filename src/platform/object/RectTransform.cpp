// Rect transform math: local rects from anchors and pivot, and world corners through the parent chain.
#include "platform/object/RectTransform.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

namespace {

// Turns anchors, pivot, size and offset into rects and world-space geometry. Nothing derived is
// cached: each query climbs the parent chain to the root, whose rect comes from this shared size,
// so a changed field or root size shows up in the next call. RectIn gives an object's size and
// AnchorReference the point its offset counts from; Resolve combines both with the parents'
// matrices, and the world queries build on it. Redrawing is driven separately, by comparing
// snapshots of the fields.
Vector2 rootSize{960, 540};

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The own rect for a given parent rect (pivot at the origin).
Rect RectIn(const RectTransform& t, const Rect& parentRect) {
    const Vector2 parentSize{parentRect.width, parentRect.height};
    // In a 960 x 540 parent, anchors 0 and 1 with a sizeDelta of (-20, -40) give 940 x 500; with a
    // centred pivot the rect then starts at (-470, -250).
    const Vector2 size = Mul(parentSize, t.anchorMax - t.anchorMin) + t.sizeDelta;
    return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}

}  // namespace

void RectTransform::SetRootSize(Vector2 size) {
    // Setting the same size again must not cost a redraw.
    if (!(size == rootSize)) {
        rootSize = size;
        Redraw::Mark();
    }
}

Vector2 RectTransform::RootSize() {
    return rootSize;
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = owner_->Parent();
    return parent ? parent->Transform().rect() : Rect{0, 0, rootSize.x, rootSize.y};
}

Rect RectTransform::rect() const {
    return RectIn(*this, ParentRect());
}

// The point at the pivot's fraction between the two anchors, in the parent's space. A 200 x 100
// parent with a centred pivot starts at (-100, -50), so full-stretch anchors and a centred pivot
// here give (0, 0).
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 origin{parentRect.x, parentRect.y};
    const Vector2 size{parentRect.width, parentRect.height};
    const Vector2 low = origin + Mul(size, anchorMin);
    const Vector2 high = origin + Mul(size, anchorMax);
    return low + Mul(high - low, pivot);
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = AnchorReference(ParentRect()) + anchoredPosition;
    return {p.x, p.y, positionZ};
}

// The inverse of localPosition for the current anchors, pivot and parent rect; changing any of
// those afterwards moves the object, so set them first.
void RectTransform::SetLocalPosition(Vector3 value) {
    anchoredPosition = Vector2{value.x, value.y} - AnchorReference(ParentRect());
    positionZ = value.z;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    if (axis == Axis::Horizontal) {
        // For a width of 300 in a 960 wide parent with anchors 0.25 and 0.75, the anchors already
        // span 480, so sizeDelta.x becomes -180.
        sizeDelta.x = size - parentRect.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parentRect.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::Resolve(Affine2& world, Rect& ownRect) const {
    Affine2 parentWorld = Affine2::Identity();
    Rect parentRect{0, 0, rootSize.x, rootSize.y};
    // The parent goes first because its rect is needed for the position and size below; a root
    // object keeps the identity matrix and the root rect.
    if (GameObject* parent = owner_->Parent()) {
        parent->Transform().Resolve(parentWorld, parentRect);
    }
    const Vector2 position = AnchorReference(parentRect) + anchoredPosition;
    // The parent's matrix stands on the left, so a local point passes through this object's scale,
    // rotation and position before the parent's.
    world = parentWorld * Affine2::Trs(position, localEulerZ, {localScale.x, localScale.y});
    ownRect = RectIn(*this, parentRect);
}

Affine2 RectTransform::LocalToWorldMatrix() const {
    Affine2 world;
    Rect ownRect;
    Resolve(world, ownRect);
    return world;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Affine2 m;
    Rect r;
    Resolve(m, r);
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    // Starting from a real corner rather than zero keeps the origin out of the bounds.
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& p : corners) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space lets a plain rect check handle rotation and scale.
    return rect().Contains(WorldToLocal(world));
}

void RectTransform::SetWorldPosition(Vector2 world) {
    GameObject* parent = owner_->Parent();
    const Vector2 local = parent ? parent->Transform().WorldToLocal(world) : world;
    SetLocalPosition({local.x, local.y, positionZ});
}

// The pivot is left alone and does not affect the coverage: the position shifts by pivot * size
// and the own rect by the same amount back.
void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    positionZ = 0;
    localScale = {1, 1, 1};
    localEulerZ = 0;
}

// positionZ is left out because it does not affect drawing, so changing it alone triggers no
// redraw.
RectTransform::Snapshot RectTransform::Current() const {
    return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, localScale, localEulerZ};
}

// A change is reported once, since the check also stores the new state; a second caller in the
// same frame would miss it. The stored state starts zeroed, so a new transform with its default
// fields counts as changed.
bool RectTransform::ChangedSinceLastCheck() {
    const Snapshot now = Current();
    if (now == seen_) {
        return false;
    }
    seen_ = now;
    return true;
}

}  // namespace Quenbrook::Platform
