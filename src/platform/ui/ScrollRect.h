// The scroll view: drags its content inside a clipping viewport, clamped to the content's edges.
#pragma once

#include "platform/core/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

enum class ScrollMovement { Unrestricted, Clamped };

// The viewport (default: the scroll view's own object) gets a RectMask2D, so content outside it is
// neither drawn nor hit. Positions are in the content's parent's units.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null (or gone): the scroll view's own object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    Vector2 velocity{};               // units per second while gliding

    // Raised with the normalized position whenever the content moved.
    UiEvent<Vector2> onValueChanged;

    // 0 = left/bottom edge of the content in view, 1 = right/top edge.
    Vector2 NormalizedPosition() const;
    float horizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float verticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(Vector2 value);
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging_; }

    GameObject& Viewport() const;

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  private:
    // World-to-content-parent units.
    float UnitsPerPixel() const;
    void MoveBy(Vector2 units);
    void Clamp();
    bool dragging_ = false;
    Vector2 lastDragDelta_{};
};

}  // namespace Quenbrook::Platform
