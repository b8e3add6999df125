// The colour of a drawn control (image, text, ...), so colour and alpha tweens work on any of them.
#pragma once

#include "platform/core/Math.h"

namespace Quenbrook::Platform {

// Implemented by components that draw with a tint; SetColor marks the frame for redrawing.
class IGraphicColor {
  public:
    virtual ~IGraphicColor() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;
};

}  // namespace Quenbrook::Platform
