// The persistent object's component that routes the frame loop's input to the controls.
#pragma once

#include "platform/object/Component.h"

namespace Quenbrook::Platform {
class Engine;
}

namespace Quenbrook {

// While enabled, every frame's input updates the input state and reaches the controls under the pointer.
class EventSystemHost : public Platform::Component {
  public:
    // `engine` may be null (tools and tests without a frame loop): then nothing is routed.
    explicit EventSystemHost(Platform::Engine* engine) : engine_(engine) {}

    void OnEnable() override;
    void OnDisable() override;

  private:
    Platform::Engine* engine_;
    int subscription_ = 0;
};

}  // namespace Quenbrook
