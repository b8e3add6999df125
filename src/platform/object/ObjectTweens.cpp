// Position, scale, rotation, alpha and colour tweens of scene objects, built on Tween::Value.
#include "platform/object/ObjectTweens.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/object/CanvasGroup.h"
#include "platform/object/GameObject.h"
#include "platform/object/IGraphicColor.h"
#include "platform/object/Redraw.h"

namespace Quenbrook::Platform {

namespace {

// A 0..1 tween that reads the start value lazily (when it first moves) and lerps to `to`.
template <class V, class Get, class Set>
TweenDesc& LazyTween(GameObject& object, V to, double seconds, Get get, Set set) {
    // The start value sits behind a shared pointer because the callback captures by value: copies
    // of the callback share one start, and the const lambda can still fill it in.
    auto from = std::make_shared<std::optional<V>>();
    GameObject* target = &object;
    TweenDesc& desc = Tween::Value(0.0f, 1.0f, seconds, [=](float t) {
        // Only the first step reads the object. Reading again later would lerp from an already
        // moved value. With start 10, target 20 and t = 0.5 the step sets 10 + 10 * 0.5 = 15.
        if (!from->has_value()) {
            *from = get(*target);
        }
        set(*target, **from + (to - **from) * t);
    });
    // The callback holds a bare pointer to the object, so the tween must end with it; ownership
    // ties the two together.
    return desc.SetOwner(&object);
}

std::vector<IGraphicColor*> Graphics(GameObject& object) {
    return object.GetComponents<IGraphicColor>();
}

}  // namespace

TweenDesc& TweenAnchoredPosition(GameObject& object, Vector2 to, double seconds) {
    return LazyTween(
        object, to, seconds, [](GameObject& o) { return o.Transform().anchoredPosition; },
        [](GameObject& o, Vector2 v) { o.Transform().anchoredPosition = v; });
}

// Each step goes through SetLocalPosition, which derives anchoredPosition from the parent's rect
// at that moment, so the path holds in parent space even if the parent is resized midway.
TweenDesc& TweenLocalPosition(GameObject& object, Vector3 to, double seconds) {
    return LazyTween(
        object, to, seconds, [](GameObject& o) { return o.Transform().localPosition(); },
        [](GameObject& o, Vector3 v) { o.Transform().SetLocalPosition(v); });
}

TweenDesc& TweenScale(GameObject& object, Vector3 to, double seconds) {
    return LazyTween(
        object, to, seconds, [](GameObject& o) { return o.Transform().localScale; },
        [](GameObject& o, Vector3 v) { o.Transform().localScale = v; });
}

// Degrees are lerped as plain numbers with no wrap at 360: going from 350 to 10 turns back through
// 180.
TweenDesc& TweenRotationZ(GameObject& object, float toDegrees, double seconds) {
    return LazyTween(
        object, toDegrees, seconds, [](GameObject& o) { return o.Transform().localEulerZ; },
        [](GameObject& o, float v) { o.Transform().localEulerZ = v; });
}

TweenDesc& TweenAlpha(GameObject& object, float to, double seconds) {
    auto from = std::make_shared<std::vector<float>>();
    GameObject* target = &object;
    TweenDesc& desc = Tween::Value(0.0f, 1.0f, seconds, [=](float t) {
        std::vector<IGraphicColor*> graphics = Graphics(*target);
        // The first step records every graphic's alpha; later steps start at from->size(), so they
        // add entries only when the list has grown and leave recorded starts alone.
        for (size_t i = from->size(); i < graphics.size(); ++i) {
            from->push_back(graphics[i]->GetColor().a);
        }
        for (size_t i = 0; i < graphics.size(); ++i) {
            // The colour is read afresh on each step and only its alpha replaced, so red, green
            // and blue set elsewhere during the fade survive.
            Color color = graphics[i]->GetColor();
            color.a = (*from)[i] + (to - (*from)[i]) * t;
            graphics[i]->SetColor(color);
        }
    });
    return desc.SetOwner(&object);
}

// Works like TweenAlpha but writes all four channels, so if both run on one object, whichever
// steps last decides the alpha.
TweenDesc& TweenColor(GameObject& object, Color to, double seconds) {
    auto from = std::make_shared<std::vector<Color>>();
    GameObject* target = &object;
    TweenDesc& desc = Tween::Value(0.0f, 1.0f, seconds, [=](float t) {
        std::vector<IGraphicColor*> graphics = Graphics(*target);
        for (size_t i = from->size(); i < graphics.size(); ++i) {
            from->push_back(graphics[i]->GetColor());
        }
        for (size_t i = 0; i < graphics.size(); ++i) {
            graphics[i]->SetColor(Color::Lerp((*from)[i], to, t));
        }
    });
    return desc.SetOwner(&object);
}

TweenDesc& TweenCanvasGroupAlpha(CanvasGroup& group, float to, double seconds) {
    auto from = std::make_shared<std::optional<float>>();
    CanvasGroup* target = &group;
    TweenDesc& desc = Tween::Value(0.0f, 1.0f, seconds, [=](float t) {
        if (!from->has_value()) {
            *from = target->alpha;
        }
        target->alpha = **from + (to - **from) * t;
        // The group's alpha is a plain field, so writing it does not request a redraw the way
        // SetColor does.
        Redraw::Mark();
    });
    return desc.SetOwner(&group);
}

}  // namespace Quenbrook::Platform
