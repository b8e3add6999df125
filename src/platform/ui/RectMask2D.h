// Clips the drawing and the pointer hits of everything below an object to that object's rect.
#pragma once

#include "platform/object/Component.h"

namespace Quenbrook::Platform {

// Scroll views put one on their viewport. Nested masks clip to the intersection of their rects.
class RectMask2D : public Component {};

}  // namespace Quenbrook::Platform
