// Tweens of a scene object's position, scale, rotation, alpha and colour: thin helpers over Tween::Value.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Tween.h"

namespace Quenbrook::Platform {

class GameObject;
class CanvasGroup;

// Every helper starts from the value the object has when the tween first moves (after its delay), so
// chained tweens with delays continue where the previous one ended. The object is the tween's owner:
// destroying the object cancels it (so does Tween::CancelAllOf(&object)). Durations are in seconds.
TweenDesc& TweenAnchoredPosition(GameObject& object, Vector2 to, double seconds);
TweenDesc& TweenLocalPosition(GameObject& object, Vector3 to, double seconds);
TweenDesc& TweenScale(GameObject& object, Vector3 to, double seconds);
TweenDesc& TweenRotationZ(GameObject& object, float toDegrees, double seconds);
// Alpha of every IGraphicColor component on the object itself (not its children).
TweenDesc& TweenAlpha(GameObject& object, float to, double seconds);
// Colour (alpha included) of every IGraphicColor component on the object itself.
TweenDesc& TweenColor(GameObject& object, Color to, double seconds);
// A canvas group's alpha, which fades the whole subtree.
TweenDesc& TweenCanvasGroupAlpha(CanvasGroup& group, float to, double seconds);

}  // namespace Quenbrook::Platform
