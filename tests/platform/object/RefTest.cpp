// Keeping scene objects and components by id: a reference outlives its target without touching it.
#include <gtest/gtest.h>

#include "platform/object/ObjectTestSupport.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
namespace {

using Testing::FakeGraphic;

// Checks that a Ref finds its target while that lives and yields null once it is gone. A
// parameterised test takes one object and one component through several kinds of loss, from a
// deferred destroy to unloading the scene, and steps the engine so that the frame's end frees
// them. Two further tests cover a new component on the same object and a component destroyed twice
// over. After a loss, only the references may be asked about the target, as plain pointers to it
// dangle.
class RefTest : public Testing::SteppedEngineTest {};

TEST_F(RefTest, AnEmptyRefHasNoTarget) {
    Ref<GameObject> object;
    Ref<FakeGraphic> component = nullptr;
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_FALSE(component);
    // Id 0 stands for no target.
    EXPECT_EQ(component.Id(), 0u);
}

// Each way a target can go. After the frame that frees it the reference is empty, and asking it must
// not touch the freed memory.
struct Loss {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*destroy)(GameObject& object, Component& component);
    // False where only the component is destroyed and its object must live on.
    bool objectGoes;
};

class RefLossTest : public RefTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(RefLossTest, TheRefIsEmptyOnceTheTargetIsGone) {
    SceneLoader::CreateScene("Stage");
    // New objects go into the active scene, so unloading "Stage" takes this tree with it.
    SceneLoader::SetActiveScene(*SceneLoader::GetSceneByName("Stage"));
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Object", parent);
    FakeGraphic& graphic = object->AddComponent<FakeGraphic>();
    Ref<GameObject> objectRef = object;
    Ref<FakeGraphic> graphicRef = &graphic;
    Ref<Component> baseRef = &graphic;
    // Without these checks, references that were empty from the start would pass the test.
    ASSERT_EQ(objectRef.Get(), object);
    ASSERT_EQ(graphicRef.Get(), &graphic);
    ASSERT_EQ(baseRef.Get(), &graphic);

    GetParam().destroy(*object, graphic);
    Step();  // the end of the frame frees what was destroyed
    Step();
    EXPECT_EQ(graphicRef.Get(), nullptr);
    EXPECT_EQ(baseRef.Get(), nullptr);
    EXPECT_FALSE(graphicRef);
    if (GetParam().objectGoes) {
        EXPECT_EQ(objectRef.Get(), nullptr);
    } else {
        EXPECT_EQ(objectRef.Get(), object);
        // The surviving object must also have dropped the component from its own list.
        EXPECT_EQ(object->GetComponent<FakeGraphic>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Losses, RefLossTest,
    ::testing::Values(
        Loss{"ObjectDestroyed", [](GameObject& o, Component&) { GameObject::Destroy(&o); }, true},
        Loss{"ObjectDestroyedAtOnce", [](GameObject& o, Component&) { GameObject::DestroyImmediate(&o); },
             true},
        Loss{"ParentDestroyed", [](GameObject& o, Component&) { GameObject::Destroy(o.Parent()); }, true},
        Loss{"SceneUnloaded", [](GameObject&, Component&) { SceneLoader::UnloadScene("Stage"); }, true},
        Loss{"ComponentDestroyed", [](GameObject&, Component& c) { GameObject::Destroy(&c); }, false},
        Loss{"ComponentDestroyedAtOnce", [](GameObject&, Component& c) { GameObject::DestroyImmediate(&c); },
             false}),
    [](const ::testing::TestParamInfo<Loss>& param) { return std::string(param.param.name); });

TEST_F(RefTest, ADestroyedComponentDoesNotComeBackThroughANewOneOnTheSameObject) {
    GameObject* object = GameObject::Create("Object");
    Ref<FakeGraphic> first = &object->AddComponent<FakeGraphic>();
    GameObject::DestroyImmediate(first.Get());
    Step();
    FakeGraphic& second = object->AddComponent<FakeGraphic>();  // may well reuse the freed memory
    EXPECT_EQ(first.Get(), nullptr);
    // References go by id, so an old one misses the new component even if both had the same
    // address.
    EXPECT_NE(second.Id(), first.Id());
    Ref<FakeGraphic> again = &second;
    EXPECT_EQ(again.Get(), &second);
}

TEST_F(RefTest, AComponentDestroyedOnItsOwnWhileADeferredDestroyOfItWaitsIsDestroyedOnce) {
    std::vector<std::string> journal;
    GameObject* object = GameObject::Create("Object");
    Testing::Recorder& recorder = object->AddComponent<Testing::Recorder>(&journal);
    Step();
    GameObject::Destroy(&recorder);
    // The deferred destroy is still queued when the component goes. The end of the next frame must
    // pass over that entry; otherwise OnDestroy would run twice, the second time on freed memory.
    GameObject::DestroyImmediate(&recorder);
    Step();
    EXPECT_EQ(Testing::Only(journal, {".OnDestroy"}), std::vector<std::string>{"Object.OnDestroy"});
    EXPECT_EQ(object->ComponentCount(), 0);
}

}  // namespace
}  // namespace Quenbrook::Platform
