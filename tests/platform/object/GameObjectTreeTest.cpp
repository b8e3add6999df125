// The object tree: parents, sibling order, lookup by path and guarding against cycles.
#include <gtest/gtest.h>

#include "platform/object/ObjectTestSupport.h"

namespace Quenbrook::Platform {
namespace {

using Testing::ObjectWorldTest;

// Builds small object trees in the active scene and checks their structure: order of siblings,
// lookup by path, type or id, moves between parents and the active state inherited from them. An
// object without a parent is a root of the scene, so changing a parent also changes the scene's
// list of roots. Most tests need no frame steps, as the tree answers at once after each change.
class GameObjectTreeTest : public ObjectWorldTest {};

// Reads the names through GetChild in index order, so comparing the result checks the sibling
// order as well.
std::vector<std::string> ChildNames(const GameObject& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        names.push_back(parent.GetChild(i)->name);
    }
    return names;
}

TEST_F(GameObjectTreeTest, CreatedObjectsJoinTheActiveSceneOrTheirParentInOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject::Create("B", root);
    GameObject* c = GameObject::Create("C", root);

    EXPECT_EQ(root->scene, &SceneLoader::GetActiveScene());
    EXPECT_EQ(a->scene, root->scene);
    // The children belong to the same scene, but its root list holds just the object without a
    // parent.
    EXPECT_EQ(SceneLoader::GetActiveScene().RootObjects(), std::vector<GameObject*>{root});
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(c->SiblingIndex(), 2);
    EXPECT_EQ(c->Path(), "Root/C");
    // An index past the end or below zero gives null, so callers may probe without checking the
    // count first.
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
}

TEST_F(GameObjectTreeTest, SiblingOrderCanBeChanged) {
    GameObject* root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C", "D"}) {
        GameObject::Create(name, root);
    }
    root->Find("A")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"B", "C", "D", "A"}));
    root->Find("D")->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"D", "B", "C", "A"}));
    // The index counts after the object is taken out: D, B, C, A without D is B, C, A, and
    // inserting at 2 gives B, C, D, A.
    root->Find("D")->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"B", "C", "D", "A"}));
    root->Find("B")->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"C", "D", "A", "B"}));
}

TEST_F(GameObjectTreeTest, FindFollowsPathsAndTriesEverySameNamedBranch) {
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("Panel", root);
    GameObject::Create("Title", first);
    GameObject* second = GameObject::Create("Panel", root);
    GameObject* button = GameObject::Create("Button", second);
    GameObject* label = GameObject::Create("Label", button);
    button->SetActive(false);

    // With two children of the same name, the first in sibling order wins.
    EXPECT_EQ(root->Find("Panel"), first);
    // The first "Panel" has no "Button", so the search must go back and try the second instead of
    // giving up.
    EXPECT_EQ(root->Find("Panel/Button/Label"), label);  // second "Panel", inside an inactive object
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    EXPECT_EQ(SceneLoader::GetActiveScene().FindObject("Root/Panel/Button"), button);
    // A scene path starts at a root object; "Panel" exists only below "Root" and is not searched
    // for deeper down.
    EXPECT_EQ(SceneLoader::GetActiveScene().FindObject("Panel"), nullptr);
}

TEST_F(GameObjectTreeTest, SetParentMovesTheSubtreeAndRefusesCycles) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child", a);
    GameObject::Create("Grandchild", child);

    child->SetParent(b);
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(child->Parent(), b);
    EXPECT_EQ(b->Find("Child/Grandchild")->Path(), "B/Child/Grandchild");

    // The refused move leaves b where it was, a root. Accepting it would make any walk up the
    // parents endless.
    b->SetParent(child);  // b is child's parent: would make a loop
    EXPECT_EQ(b->Parent(), nullptr);
    b->SetParent(b);
    EXPECT_EQ(b->Parent(), nullptr);

    // A null parent turns the object into a root, added after the existing ones: A and B keep 0
    // and 1, and child gets 2.
    child->SetParent(nullptr);
    EXPECT_EQ(SceneLoader::GetActiveScene().RootCount(), 3);
    EXPECT_EQ(SceneLoader::GetActiveScene().GetRoot(2), child);
}

TEST_F(GameObjectTreeTest, ActiveInHierarchyNeedsEveryParentActive) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root);
    GameObject* leaf = GameObject::Create("Leaf", middle);
    middle->SetActive(false);
    // activeSelf is the object's own flag and ignores its parents, so it stays true below an
    // inactive one.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(root->ActiveInHierarchy());
    // Nothing was switched on here: moving the leaf out from under the inactive parent is enough
    // to change the answer.
    leaf->SetParent(root);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(GameObjectTreeTest, ComponentsAreFoundByTypeAndInChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    GameObject* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    auto& own = root->AddComponent<Testing::FakeGraphic>();
    auto& childGraphic = child->AddComponent<Testing::FakeGraphic>();
    auto& hiddenGraphic = hidden->AddComponent<Testing::FakeGraphic>();

    EXPECT_EQ(root->GetComponent<Testing::FakeGraphic>(), &own);
    // Lookup works by interface too. The cast matters because a base class may sit at a different
    // address within the object.
    EXPECT_EQ(root->GetComponent<IGraphicColor>(), static_cast<IGraphicColor*>(&own));
    // The search upwards begins with the object itself, so its own graphic is found before the
    // root's.
    EXPECT_EQ(child->GetComponentInParent<Testing::FakeGraphic>(), &childGraphic);
    // Inactive children are left out unless true is passed. Results come parent first, then
    // children in sibling order.
    EXPECT_EQ(root->GetComponentsInChildren<Testing::FakeGraphic>(),
              (std::vector<Testing::FakeGraphic*>{&own, &childGraphic}));
    EXPECT_EQ(root->GetComponentsInChildren<Testing::FakeGraphic>(true),
              (std::vector<Testing::FakeGraphic*>{&own, &childGraphic, &hiddenGraphic}));
    // The starting object is held to the same rule: being inactive, it does not even report its
    // own component.
    EXPECT_EQ(hidden->GetComponentInChildren<Testing::FakeGraphic>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Testing::FakeGraphic>(true), &hiddenGraphic);
    EXPECT_EQ(child->GetComponent<Testing::Recorder>(), nullptr);
}

TEST_F(GameObjectTreeTest, IdsLookUpLiveObjectsOnly) {
    GameObject* object = GameObject::Create("Temp");
    const uint64_t id = object->Id();
    EXPECT_EQ(GameObject::FromId(id), object);
    GameObject::DestroyImmediate(object);
    // The id stops resolving right after the call, before any deferred cleanup has run.
    EXPECT_EQ(GameObject::FromId(id), nullptr);
    // The deferred pass must cope with an object already destroyed and must not make its id valid
    // again.
    GameObject::ProcessDestroys();
    EXPECT_EQ(GameObject::FromId(id), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Platform
