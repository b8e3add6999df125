// Sizes an object to its content (a text's or a layout group's preferred size) and tells when it changed.
#pragma once

#include "platform/core/Event.h"
#include "platform/object/Component.h"

namespace Quenbrook::Platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
  public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Raised (sender: this fitter) right after it changed the object's size.
    Event<EventArgs> sizeChanged;

    // Applies the fit now: the width first, so that a text's preferred height follows the new width.
    void Fit();
    void OnLayout() override { Fit(); }
};

// Raises `dimensionsChanged` in the layout phase whenever the object's rect changed size since the last
// look (the first look is when it is enabled).
class RectSizeNotifier : public Component {
  public:
    Event<EventArgs> dimensionsChanged;

    void OnEnable() override;
    void OnLayout() override;

  private:
    float seenWidth_ = 0;
    float seenHeight_ = 0;
};

}  // namespace Quenbrook::Platform
