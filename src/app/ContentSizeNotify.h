// A layout component that tells when its object's layout box changed size.
#pragma once

#include "platform/core/Event.h"
#include "platform/object/Component.h"

namespace Quenbrook {

// Raises DimensionsChange (empty event data) in the layout phase after the box's size changed, and once
// for the first size it is seen with after being enabled. Put it after a size fitter on the same object
// so that it sees the fitted size in the same frame.
class ContentSizeNotify : public Platform::Component {
  public:
    Platform::Event<Platform::EventArgs> DimensionsChange;

    void OnEnable() override;
    void OnLayout() override;

  private:
    float seenWidth_ = -1;
    float seenHeight_ = -1;
};

}  // namespace Quenbrook

// The same component outside the namespace, for screens that name it so.
class ContentSizeNotify : public Quenbrook::ContentSizeNotify {};
