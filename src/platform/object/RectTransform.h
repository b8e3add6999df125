// The rectangle every scene object has: anchors and pivot in its parent's rect, size, position, scale,
// rotation.
#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/object/Affine2.h"

namespace Quenbrook::Platform {

class GameObject;

enum class Axis { Horizontal = 0, Vertical = 1 };

// Coordinates are pixels, y up. A root object is placed in the root rect (0, 0) .. RootSize(), so world
// coordinates are root pixels with the origin at the lower-left corner. The canvas control scales its own
// transform to map its reference resolution into that rect.
//
// The fields are plain values: set them directly. The frame loop notices changed transforms of visible
// objects by itself (it compares them once per frame), so no setter has to mark anything.
class RectTransform {
  public:
    explicit RectTransform(GameObject& owner) : owner_(&owner) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vector2 anchorMin{0.5f, 0.5f};  // lower-left anchor, fraction of the parent's rect
    Vector2 anchorMax{0.5f, 0.5f};  // upper-right anchor; equal to anchorMin for a fixed-size object
    Vector2 pivot{0.5f, 0.5f};  // the point (fraction of the own rect) that position, scale and rotation use
    Vector2 sizeDelta{100, 100};  // size minus the anchors' span; the size itself when the anchors meet
    Vector2 anchoredPosition{};   // the pivot's offset from the anchors' reference point
    float positionZ = 0;          // kept only so localPosition round-trips; drawing ignores it
    Vector3 localScale{1, 1, 1};
    float localEulerZ = 0;  // rotation in degrees, counter-clockwise

    GameObject& gameObject() const { return *owner_; }

    // The pivot's position in the parent's local space (z = positionZ); setting it moves anchoredPosition.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 value);

    // The own rect in local space: the pivot is at (0, 0), so x = -pivot.x * width.
    Rect rect() const;
    // Sets sizeDelta so that the size along `axis` is `size` for the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local-to-world map through the whole parent chain.
    Affine2 LocalToWorldMatrix() const;
    Vector2 LocalToWorld(Vector2 local) const { return LocalToWorldMatrix().Apply(local); }
    Vector2 WorldToLocal(Vector2 world) const { return LocalToWorldMatrix().Inverse().Apply(world); }
    // The rect's corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    // The axis-aligned bounds of WorldCorners (exact for unrotated objects).
    Rect WorldRect() const;
    // Whether a world point falls inside the (possibly rotated or scaled) rect.
    bool ContainsWorldPoint(Vector2 world) const;
    // The pivot's world position.
    Vector2 WorldPosition() const { return LocalToWorldMatrix().Apply({0, 0}); }
    void SetWorldPosition(Vector2 world);

    // Stretches over the whole parent: anchors 0..1, sizeDelta 0, anchoredPosition 0, scale 1, rotation 0.
    void StretchToParent();

    // The rect that root objects are laid out in; the render backend sets it to the output size in pixels.
    // Default 960 x 540.
    static void SetRootSize(Vector2 size);
    static Vector2 RootSize();

    // The parent's rect in the parent's local space (the root rect for a root object).
    Rect ParentRect() const;

    // Whether the fields differ from the last time the frame loop looked; used for the redraw flag.
    bool ChangedSinceLastCheck();

  private:
    struct Snapshot {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector3 localScale;
        float localEulerZ;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Current() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // The world matrix and own rect in one walk up the parent chain.
    void Resolve(Affine2& world, Rect& ownRect) const;

    GameObject* owner_;
    Snapshot seen_{};
};

}  // namespace Quenbrook::Platform
