// Destroying objects and components: deferred to the end of the frame, callbacks, routines and tweens
// stopped.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/object/ObjectTestSupport.h"
#include "platform/object/ObjectTweens.h"

namespace Quenbrook::Platform {
namespace {

using Testing::Only;
using Testing::Recorder;

// Steps the engine frame by frame and checks what destroying an object or component does and when.
// Recorder components append their callbacks to a shared journal, which tests clear after the
// setup frame so that what remains belongs to the destruction. Destroy marks its target and leaves
// the removal to the end of a frame, while DestroyImmediate acts inside the call. Routines and
// tweens are tied to an owner and must stop with it.
class DestroyTest : public Testing::SteppedEngineTest {
  protected:
    std::vector<std::string> journal;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameThenTakesTheSubtree) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>(&journal);
    GameObject* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>(&journal);
    // The id is taken now because the pointer must not be used once the object is freed.
    const uint64_t childId = child->Id();
    Step();
    journal.clear();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 1);  // still there until the frame ends
    EXPECT_TRUE(journal.empty());
    Step();
    // A marked object still lives through its last frame, with Update, LateUpdate and OnLayout.
    // Then OnDisable runs over the whole subtree before the first OnDestroy, so no component is
    // torn down while another is still enabled. Both go parent first; OnLayout goes child first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Parent.Update", "Child.Update", "Parent.LateUpdate",
                                                 "Child.LateUpdate", "Child.OnLayout", "Parent.OnLayout",
                                                 "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                                 "Child.OnDestroy"}));
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 0);
    EXPECT_EQ(GameObject::FromId(childId), nullptr);
    Step();
    EXPECT_EQ(journal.size(), 10u);
}

TEST_F(DestroyTest, DestroyWithDelayCountsGameTime) {
    GameObject* object = GameObject::Create("Later");
    const uint64_t id = object->Id();
    GameObject::Destroy(object, 0.25f);
    EXPECT_FALSE(object->IsDestroyed());
    // A step is 0.1 s of game time, so the delay of 0.25 s is not yet over after two steps and has
    // passed after three.
    Step(2);  // 0.2 s
    EXPECT_NE(GameObject::FromId(id), nullptr);
    Step();  // 0.3 s
    EXPECT_EQ(GameObject::FromId(id), nullptr);
}

// Never ends by itself and writes through a pointer into its component, so it has to be stopped
// before that memory is freed.
Routine CountFrames(int* frames) {
    for (;;) {
        ++*frames;
        co_await NextFrame{};
    }
}

// Starts a routine and a tween owned by itself, as components are meant to.
class Busy : public Component {
  public:
    int frames = 0;
    float value = 0;
    int tweenId = 0;
    RoutineId routine = 0;
    void Start() override {
        routine = Routines::Start(CountFrames(&frames), this);
        // The callback captures this, so the tween needs the component as its owner; its 10
        // seconds far outlast the test.
        tweenId = Tween::Value(0.0f, 1.0f, 10.0, [this](float v) { value = v; }).SetOwner(this).id;
    }
};

TEST_F(DestroyTest, DestroyStopsTheRoutinesAndTweensOfTheObjectAndItsComponents) {
    GameObject* object = GameObject::Create("Busy");
    Busy& busy = object->AddComponent<Busy>();
    // Owned by the object rather than by the component, to cover the other kind of owner.
    const int objectTween = TweenAnchoredPosition(*object, {100, 0}, 10).id;
    Step(3);
    // Both ids are copied out first, since busy refers to freed memory after the destruction.
    const RoutineId routine = busy.routine;
    const int componentTween = busy.tweenId;
    ASSERT_TRUE(Routines::IsRunning(routine));
    ASSERT_TRUE(Tween::IsTweening(componentTween));
    ASSERT_TRUE(Tween::IsTweening(objectTween));

    GameObject::Destroy(object);
    Step();
    EXPECT_FALSE(Routines::IsRunning(routine));
    EXPECT_FALSE(Tween::IsTweening(componentTween));
    EXPECT_FALSE(Tween::IsTweening(objectTween));
    Step(3);  // nothing touches the freed object
    EXPECT_EQ(Tween::RunningCount(), 0);
}

// Destroys another object from its Update, which must not disturb the frame's walk over components.
class Killer : public Component {
  public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) {
            GameObject::DestroyImmediate(victim);
            // Cleared so that the next Update does not destroy a freed object again.
            victim = nullptr;
        }
    }
};

TEST_F(DestroyTest, DestroyImmediateDuringUpdateSkipsTheVictimsLaterCallbacks) {
    GameObject* killer = GameObject::Create("Killer");
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>(&journal);
    Step();
    journal.clear();
    killer->AddComponent<Killer>().victim = victim;
    Step();  // Killer starts this frame and kills in its first Update, before Victim's Update
    // There is no Victim.Update: the walk already under way must skip a component destroyed
    // earlier in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 1);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = GameObject::Create("Host");
    auto& doomed = object->AddComponent<Recorder>(&journal, "Doomed");
    object->AddComponent<Recorder>(&journal, "Kept");
    Step();
    journal.clear();
    // Passing the component instead of its object selects what is destroyed; the host and its
    // other component stay.
    GameObject::Destroy(&doomed);
    Step();
    EXPECT_EQ(Only(journal, {".OnDisable", ".OnDestroy"}),
              (std::vector<std::string>{"Doomed.OnDisable", "Doomed.OnDestroy"}));
    EXPECT_EQ(object->ComponentCount(), 1);
    journal.clear();
    Step();
    EXPECT_EQ(Only(journal, {".Update"}), std::vector<std::string>{"Kept.Update"});
}

TEST_F(DestroyTest, ComponentNeverAwokenGetsNoOnDestroy) {
    GameObject* object = GameObject::Create("Sleeping");
    // Deactivated before the component is added, so it never wakes and has nothing to undo.
    object->SetActive(false);
    object->AddComponent<Recorder>(&journal);
    GameObject::DestroyImmediate(object);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DestroyTest, TweenAndRoutineMayDestroyTheirOwnObjectImmediately) {
    GameObject* tweened = GameObject::Create("Tweened");
    Tween::Value(0.0f, 1.0f, 1.0, [tweened](float) {
        // Destroys the owner from within its own tween's callback, so the tween is stopped while
        // it is being updated.
        GameObject::DestroyImmediate(tweened);
    }).SetOwner(tweened);
    GameObject* routed = GameObject::Create("Routed");
    // The object comes in as a parameter because parameters are copied into the coroutine's frame,
    // whereas a capture would live in the lambda and have to outlast the routine.
    auto selfDestruct = [](GameObject* self) -> Routine {
        co_await NextFrame{};
        GameObject::DestroyImmediate(self);
        // The routine suspends once more after destroying its owner; it must not be resumed from
        // here.
        co_await NextFrame{};
    };
    const RoutineId routine = Routines::Start(selfDestruct(routed), routed);
    Step(3);
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 0);
    EXPECT_FALSE(Routines::IsRunning(routine));
    EXPECT_EQ(Tween::RunningCount(), 0);
}

}  // namespace
}  // namespace Quenbrook::Platform
