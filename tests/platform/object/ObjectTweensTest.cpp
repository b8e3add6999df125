// Tweens of object positions, alpha and colour, and the canvas group's subtree alpha.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/object/CanvasGroup.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/object/ObjectTweens.h"

namespace Quenbrook::Platform {
namespace {

using Testing::FakeGraphic;

// Runs tweens on the stepped engine and checks the values they write into transforms, graphics and
// canvas groups. A default Step advances the clock by 0.1 s, so the number of frames tells how far
// a tween has come. Checks midway allow a small tolerance, while finished tweens are mostly
// compared exactly, after stepping past the end so that rounding in the summed time cannot matter.
// The canvas group test also follows how group settings combine from a leaf up to its ancestors.
class ObjectTweensTest : public Testing::SteppedEngineTest {};

TEST_F(ObjectTweensTest, PositionTweenEndsExactlyOnTarget) {
    GameObject* object = GameObject::Create("Mover");
    object->Transform().anchoredPosition = {10, 10};
    bool done = false;
    TweenAnchoredPosition(*object, {110, -90}, 1.0).SetOnComplete([&] { done = true; });
    Step(5);
    // Half of the 1.0 s has passed: 10 + (110 - 10) * 0.5 = 60.
    EXPECT_NEAR(object->Transform().anchoredPosition.x, 60, 1e-3f);
    EXPECT_FALSE(done);
    Step(6);
    EXPECT_EQ(object->Transform().anchoredPosition, (Vector2{110, -90}));
    EXPECT_TRUE(done);
}

TEST_F(ObjectTweensTest, DelayedTweenStartsFromWhereThePreviousOneEnded) {
    GameObject* object = GameObject::Create("Mover");
    TweenLocalPosition(*object, {580, 270, 0}, 0.5);  // the root centre is (480, 270)
    // Created at the same moment as the first tween, but it must read its start value only when
    // the delay is over.
    TweenLocalPosition(*object, {580, 370, 0}, 0.5).SetDelay(0.5);
    Step(8);
    const Vector3 p = object->Transform().localPosition();
    // At 0.8 s the second tween is 0.3 s into its 0.5 s, so y is 270 + 100 * 0.6 = 330. Had it
    // taken its start at creation, x would be 480 + 100 * 0.6 = 540.
    EXPECT_NEAR(p.x, 580, 1e-3f);  // never jumps back to where it stood before the first tween
    EXPECT_NEAR(p.y, 330, 1e-3f);
    Step(5);
    EXPECT_NEAR(object->Transform().localPosition().y, 370, 1e-3f);
}

TEST_F(ObjectTweensTest, AlphaTweenActsOnEveryGraphicOfTheObjectOnly) {
    GameObject* object = GameObject::Create("Panel");
    auto& first = object->AddComponent<FakeGraphic>();
    auto& second = object->AddComponent<FakeGraphic>();
    second.color = {1, 0, 0, 0.5f};
    auto& childGraphic = GameObject::Create("Child", object)->AddComponent<FakeGraphic>();
    TweenAlpha(*object, 0, 1.0);
    Step(5);
    EXPECT_NEAR(first.color.a, 0.5f, 1e-3f);
    // Each graphic fades from its own alpha: halfway, 1 has become 0.5 and 0.5 has become 0.25.
    EXPECT_NEAR(second.color.a, 0.25f, 1e-3f);
    EXPECT_EQ(second.color.r, 1);
    Step(6);
    EXPECT_EQ(first.color.a, 0);
    EXPECT_EQ(second.color.a, 0);
    EXPECT_EQ(childGraphic.color.a, 1);
}

TEST_F(ObjectTweensTest, ColorScaleAndRotationTweensReachTheirEnds) {
    GameObject* object = GameObject::Create("Thing");
    auto& graphic = object->AddComponent<FakeGraphic>();
    TweenColor(*object, {0, 0, 1, 0.5f}, 0.3);
    TweenScale(*object, {2, 3, 1}, 0.3);
    TweenRotationZ(*object, 90, 0.3);
    // Three tweens share the object and must not replace one another; 0.4 s takes them all past
    // their 0.3 s.
    Step(4);
    EXPECT_EQ(graphic.color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(object->Transform().localScale, (Vector3{2, 3, 1}));
    EXPECT_EQ(object->Transform().localEulerZ, 90);
}

TEST_F(ObjectTweensTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject* outer = GameObject::Create("Outer");
    auto& outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", outer);
    auto& innerGroup = inner->AddComponent<CanvasGroup>();
    GameObject* leaf = GameObject::Create("Leaf", inner);
    innerGroup.alpha = 0.5f;
    TweenCanvasGroupAlpha(outerGroup, 0.5f, 0.2);
    Step(3);
    // The leaf has no group of its own, so its value is the product of its ancestors' alphas, 0.5
    // * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);

    innerGroup.ignoreParentGroups = true;
    // The product now stops at the inner group, leaving its own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    // Disabling the inner group drops its alpha and its ignoreParentGroups flag together. The
    // result is 0.5 again, but this time from the outer group.
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);  // only the outer group applies now

    outerGroup.interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(*leaf));
    // Blocking raycasts is a separate setting, untouched by interactable.
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(*leaf));
    innerGroup.SetEnabled(true);
    innerGroup.interactable = true;
    EXPECT_TRUE(CanvasGroup::IsInteractable(*leaf));  // the inner group ignores the outer one
}

TEST_F(ObjectTweensTest, CancellingByObjectStopsItsTweens) {
    GameObject* object = GameObject::Create("Mover");
    TweenAnchoredPosition(*object, {100, 0}, 1.0);
    Step(2);
    Tween::CancelAllOf(object);
    const Vector2 stopped = object->Transform().anchoredPosition;
    // These frames run past the tween's 1.0 s, so one that was still alive would have reached x =
    // 100.
    Step(10);
    EXPECT_EQ(object->Transform().anchoredPosition, stopped);
}

}  // namespace
}  // namespace Quenbrook::Platform
