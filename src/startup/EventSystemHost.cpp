// Attaching the control event routing to the frame loop.
#include "startup/EventSystemHost.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"

namespace Quenbrook {

void EventSystemHost::OnEnable() {
    if (engine_ && subscription_ == 0) {
        subscription_ = Platform::EventSystem::Attach(*engine_);
    }
}

void EventSystemHost::OnDisable() {
    if (engine_ && subscription_ != 0) {
        engine_->inputReceived.Unsubscribe(subscription_);
        subscription_ = 0;
    }
}

}  // namespace Quenbrook
