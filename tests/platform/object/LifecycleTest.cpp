// Component life cycle: Awake, OnEnable, Start, Update, LateUpdate, OnDisable in the order the frame gives.
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/object/ObjectTestSupport.h"
#include "support/LogCapture.h"

namespace Quenbrook::Platform {
namespace {

using Testing::Only;
using Testing::Recorder;

// Checks when the engine calls a component's life-cycle callbacks and in which order. A Recorder
// appends its object's name and the callback to the fixture's journal, and a test compares the
// journal, whole or filtered by Only, with the expected sequence. Creating, enabling and
// activating objects can add entries at once; the rest come from Step, which runs whole frames on
// the manual clock. Two small components, one that throws and one that creates an object, act
// inside Update to disturb a running frame.
class LifecycleTest : public Testing::SteppedEngineTest {
  protected:
    // Recorders keep a raw pointer to this. TearDown resets the world before the fixture's members
    // are destroyed, so callbacks made during that reset still have a journal to write to.
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddedToActiveObjectAwakesAtOnceAndStartsInTheNextFrame) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>(&journal);
    // No frame has run yet, so both entries come from within AddComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Step(2);
    // Start appears once: the first frame adds four entries, the second only the three that
    // repeat.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                        "A.OnLayout", "A.Update", "A.LateUpdate", "A.OnLayout"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    GameObject* parent = GameObject::Create("P");
    // The parent is switched off before the child exists, so the child is inactive from its
    // creation.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>(&journal);
    Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Going inactive and active again repeats OnEnable but not Awake, which runs once per
    // component.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
    Step();
    EXPECT_EQ(Only(journal, {".Start"}), std::vector<std::string>{"C.Start"});
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledNorUpdated) {
    GameObject* object = GameObject::Create("A");
    auto& recorder = object->AddComponent<Recorder>(&journal);
    recorder.SetEnabled(false);
    Step();
    // The frame adds neither Start nor OnLayout for a component that is disabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable"}));

    recorder.enabled = true;  // the field alone takes effect at the next update phase
    Step();
    // The first OnEnable dates from AddComponent, the second from this frame, where it comes
    // before the delayed Start. The dot in ".Update" matters: "A.LateUpdate" ends in "Update" but
    // not in ".Update".
    EXPECT_EQ(Only(journal, {".OnEnable", ".Start", ".Update"}),
              (std::vector<std::string>{"A.OnEnable", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, StartsRunBeforeAnyUpdateOfTheFrame) {
    GameObject::Create("A")->AddComponent<Recorder>(&journal);
    GameObject::Create("B")->AddComponent<Recorder>(&journal);
    Step();
    // Each phase finishes for both objects before the next one begins.
    EXPECT_EQ(Only(journal, {".Start", ".Update", ".LateUpdate"}),
              (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                        "B.LateUpdate"}));
}

TEST_F(LifecycleTest, LayoutVisitsChildrenBeforeTheirParents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>(&journal);
    GameObject::Create("First", parent)->AddComponent<Recorder>(&journal);
    GameObject::Create("Second", parent)->AddComponent<Recorder>(&journal);
    Step();
    // The parent got its component first and still comes last, so the tree decides the order and
    // not the order of adding.
    EXPECT_EQ(Only(journal, {".OnLayout"}),
              (std::vector<std::string>{"First.OnLayout", "Second.OnLayout", "Parent.OnLayout"}));
}

class Thrower : public Component {
  public:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
    Testing::LogCapture capture;
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<Recorder>(&journal);
    Step(2);
    // Two entries for two frames: a component that throws stays enabled and is called again.
    EXPECT_EQ(capture.Count("update failed"), 2u);
    EXPECT_EQ(Only(journal, {".Update"}), (std::vector<std::string>{"Good.Update", "Good.Update"}));
}

// Creates a sibling in Update: the new object's component starts in the next frame, not this one.
class Spawner : public Component {
  public:
    explicit Spawner(std::vector<std::string>* journal) : journal_(journal) {}
    void Update() override {
        // Without the flag the second frame would create another object and add its entries to the
        // journal.
        if (!spawned_) {
            spawned_ = true;
            GameObject::Create("Spawned")->AddComponent<Recorder>(journal_);
        }
    }

  private:
    std::vector<std::string>* journal_;
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>(&journal);
    // Spawner records nothing itself, so the journal holds only what happens to the object it
    // creates.
    Step();
    // Laid out before this frame is drawn, started only in the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable", "Spawned.OnLayout"}));
    Step();
    EXPECT_EQ(Only(journal, {".Start", ".Update"}),
              (std::vector<std::string>{"Spawned.Start", "Spawned.Update"}));
}

TEST_F(LifecycleTest, BuildScopeHoldsAwakeBackUntilTheTreeIsAwakened) {
    GameObject* object = GameObject::Create("Built");
    {
        GameObject::BuildScope building;
        object->AddComponent<Recorder>(&journal);
    }
    // Leaving the scope does not wake the component; that takes the explicit AwakenTree call
    // below.
    EXPECT_TRUE(journal.empty());
    object->AwakenTree();
    EXPECT_EQ(journal, (std::vector<std::string>{"Built.Awake", "Built.OnEnable"}));
}

}  // namespace
}  // namespace Quenbrook::Platform
