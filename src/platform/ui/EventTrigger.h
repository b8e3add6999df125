// Pointer-event callbacks on any object: down, up, click (with its click count), enter, exit, drags.
#pragma once

#include <map>

#include "platform/object/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace Quenbrook::Platform {

enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    BeginDrag,
    Drag,
    EndDrag
};

// The object needs a graphic with raycastTarget (or a child with one) to be hit.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    using Callback = UiEvent<PointerEventData&>;

    // The callbacks for one kind of event (created on first use).
    Callback& On(EventTriggerType type) { return triggers_[type]; }
    int AddListener(EventTriggerType type, Callback::Listener listener) {
        return On(type).AddListener(std::move(listener));
    }
    void Clear() { triggers_.clear(); }

    void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }
    void OnPointerEnter(PointerEventData& data) override { Raise(EventTriggerType::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Raise(EventTriggerType::PointerExit, data); }
    void OnBeginDrag(PointerEventData& data) override { Raise(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Raise(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Raise(EventTriggerType::EndDrag, data); }

  private:
    void Raise(EventTriggerType type, PointerEventData& data) {
        auto found = triggers_.find(type);
        if (found != triggers_.end()) {
            found->second.Invoke(data);
        }
    }
    std::map<EventTriggerType, Callback> triggers_;
};

}  // namespace Quenbrook::Platform
