// The object tree: creation, parenting, sibling order, activation, lookup and destruction of scene objects.
#include "platform/object/GameObject.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/ComponentLife.h"
#include "platform/object/Redraw.h"
#include "platform/object/SceneTree.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"

namespace Quenbrook::Platform {

namespace {

// Targets are held by id, not pointer, so an entry whose target has already died simply finds
// nothing when it comes due.
struct PendingDestroy {
    uint64_t objectId;
    uint64_t componentId;  // 0: the whole object
    double dueTime;
};

// Shared state of the tree. Objects stay in `live` until their memory is freed, while the two dead
// lists own what was destroyed until ProcessDestroys releases it.
struct World {
    std::unordered_map<uint64_t, GameObject*> live;
    uint64_t nextId = 1;
    std::vector<PendingDestroy> pending;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

// Never destroyed: objects still alive at exit must not outlive the table that tracks them.
World& TheWorld() {
    static World* world = new World;
    return *world;
}

// Parents come before their children in the result, which gives DestroyImmediate its callback
// order.
void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectPreOrder(*object.GetChild(i), out);
    }
}

// Work is matched by the owner's address, so this has to happen before the memory is freed and the
// address can be used again.
void StopOwnedWork(const void* owner) {
    Routines::StopAllOf(owner);
    Tween::CancelAllOf(owner);
}

// Rotation and scale of a 2-D affine map without shear (what RectTransforms produce).
void Decompose(const Affine2& m, float& degrees, Vector2& scale) {
    // Example: a=0, b=2, c=-3, d=0 has determinant 6, giving scale.x 2, scale.y 3 and 90 degrees.
    // The determinant carries the sign, so a map mirrored in x comes out as a 180 degree turn with
    // a negative scale.y.
    scale.x = std::sqrt(m.a * m.a + m.b * m.b);
    // A zero x scale cannot be divided by, so the length of the second axis is used instead,
    // without a sign.
    scale.y = scale.x > 0 ? m.Determinant() / scale.x : std::sqrt(m.c * m.c + m.d * m.d);
    degrees = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979323846f;
}

}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), id_(TheWorld().nextId++) {
    TheWorld().live[id_] = this;
}

GameObject::~GameObject() {
    TheWorld().live.erase(id_);
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The active scene is asked for only when there is no parent; a child takes its parent's
    // scene.
    Scene* target = parent ? parent->scene : &SceneLoader::GetActiveScene();
    GameObject& object = SceneTree::Attach(SceneTree::NewDetached(std::move(name)), parent, target);
    Redraw::Mark();
    return &object;
}

GameObject* GameObject::FromId(uint64_t id) {
    auto& live = TheWorld().live;
    auto found = live.find(id);
    // A destroyed object remains in the table until its memory is released, so the flag has to be
    // checked too.
    return found == live.end() || found->second->destroyed_ ? nullptr : found->second;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || destroyed_) {
        return;
    }
    activeSelf_ = value;
    Redraw::Mark();
    // The whole subtree is synced because its active state depends on this flag. Components under
    // a child that is itself inactive see no change and get no callback.
    ComponentLife::SyncTree(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) {
        return nullptr;
    }
    return children_[size_t(index)].get();
}

int GameObject::SiblingIndex() const {
    // An object that is in no list, neither a parent's nor its scene's, reports index 0.
    const auto* container = SceneTree::Container(*this);
    if (!container) {
        return 0;
    }
    auto it = std::find_if(container->begin(), container->end(), [this](auto& p) { return p.get() == this; });
    return int(it - container->begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto* container = SceneTree::Container(*this);
    if (!container) {
        return;
    }
    const int from = SiblingIndex();
    // The index is the position in the finished list. Moving A from 0 to 2 in A B C D first leaves
    // B C D, then inserts at 2 for B C A D, so no correction for the removed slot is needed.
    const int to = std::clamp(index, 0, int(container->size()) - 1);
    if (from == to) {
        return;
    }
    auto owned = std::move((*container)[size_t(from)]);
    container->erase(container->begin() + from);
    container->insert(container->begin() + to, std::move(owned));
    Redraw::Mark();
}

void GameObject::SetAsLastSibling() {
    // Any index past the end is clamped to the last position, so a huge one will do.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (destroyed_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;  // a cycle would lose the subtree
    }
    if (parent == parent_ && (parent || SceneTree::Container(*this))) {
        return;
    }
    // Taken while the old parent is still linked, since Detach clears the parent.
    const Affine2 before = transform_.LocalToWorldMatrix();
    Scene* targetScene = parent ? parent->scene : (scene ? scene : &SceneLoader::GetActiveScene());
    SceneTree::Attach(SceneTree::Detach(*this), parent, targetScene);
    if (worldPositionStays) {
        const Affine2 parentWorld = parent ? parent->transform_.LocalToWorldMatrix() : Affine2::Identity();
        // World is parent world times local, so the inverse gives the local map that keeps the old
        // world placement. Under an unrotated, unscaled parent at x 100, an object at world x 130
        // gets local x 30.
        const Affine2 local = parentWorld.Inverse() * before;
        Vector2 scale;
        Decompose(local, transform_.localEulerZ, scale);
        // The 2-D matrix holds no z, so the z scale and z position are carried over unchanged.
        transform_.localScale = {scale.x, scale.y, transform_.localScale.z};
        transform_.SetLocalPosition({local.tx, local.ty, transform_.positionZ});
    }
    Redraw::Mark();
    // The new parents may be active where the old ones were not, or the reverse, so the callbacks
    // have to catch up.
    ComponentLife::SyncTree(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const size_t slash = path.find('/');
    // For "a/b" the head is "a" and the rest "b". Without a slash, substr takes the whole path as
    // the head.
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name != head || child->destroyed_) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child.get();
        }
        // Siblings may share a name: if the first "a" has no matching descendant, the loop goes on
        // to the next "a".
        if (GameObject* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner comes first because Sync ignores a component without one. Joining the list before
    // Sync lets Awake find the component through GetComponent.
    ComponentLife::SetOwner(added, this);
    components_.push_back(std::move(component));
    Redraw::Mark();
    ComponentLife::Sync(added);
}

void GameObject::AwakenTree() {
    ComponentLife::SyncTree(*this);
}

GameObject::BuildScope::BuildScope() {
    ComponentLife::BeginBuild();
}
GameObject::BuildScope::~BuildScope() {
    ComponentLife::EndBuild();
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) {
        return;
    }
    if (delaySeconds <= 0) {
        // Only a destroy without delay is reported by IsDestroyed right away; a delayed one still
        // reads as alive until it comes due.
        object->destroyPending_ = true;
    }
    // A delay of 2 asked for at time 10 is due at 12. Component id 0 can stand for the whole
    // object because real ids start at 1.
    TheWorld().pending.push_back({object->id_, 0, Time::time + std::max(0.0f, delaySeconds)});
}

void GameObject::Destroy(Component* component) {
    if (!component || ComponentLife::IsGone(*component)) {
        return;
    }
    ComponentLife::MarkPending(*component);
    TheWorld().pending.push_back({component->gameObject().id_, component->Id(), Time::time});
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    std::vector<GameObject*> doomed;
    CollectPreOrder(*object, doomed);
    for (GameObject* each : doomed) {
        // From here on FromId returns null, SetActive and Sync do nothing, and a nested destroy of
        // anything in the subtree returns at once.
        each->destroyed_ = true;
        for (auto& component : each->components_) {
            ComponentLife::MarkDestroyed(*component);
        }
    }
    // Marked first, so callbacks below cannot re-enable or re-awaken anything in the subtree.
    for (GameObject* each : doomed) {
        for (auto& component : each->components_) {
            // Every OnDisable in the subtree runs before the first OnDestroy, so the components
            // can still reach each other's state in both passes.
            if (ComponentLife::IsEnabledApplied(*component)) {
                ComponentLife::Call(*component, &Component::OnDisable);
            }
        }
    }
    for (GameObject* each : doomed) {
        for (auto& component : each->components_) {
            if (ComponentLife::IsAwoken(*component)) {
                ComponentLife::Call(*component, &Component::OnDestroy);
            }
            // Comes after OnDestroy, so routines or tweens started from that callback are stopped
            // as well.
            StopOwnedWork(component.get());
        }
        StopOwnedWork(each);
        StopOwnedWork(&each->transform_);
    }
    // Only the top object is detached. Its descendants stay in its child lists and are kept and
    // later freed along with it.
    if (SceneTree::Container(*object)) {
        TheWorld().deadObjects.push_back(SceneTree::Detach(*object));
    }
    Redraw::Mark();
}

void GameObject::DestroyImmediate(Component* component) {
    if (!component || ComponentLife::IsGone(*component)) {
        return;
    }
    GameObject& owner = component->gameObject();
    const bool wasEnabled = ComponentLife::IsEnabledApplied(*component);
    // Marked before the callbacks, so one that destroys this same component again returns at once.
    ComponentLife::MarkDestroyed(*component);
    if (wasEnabled) {
        ComponentLife::Call(*component, &Component::OnDisable);
    }
    if (ComponentLife::IsAwoken(*component)) {
        ComponentLife::Call(*component, &Component::OnDestroy);
    }
    StopOwnedWork(component);
    // Looked up only after the callbacks, which may have added or removed components and made an
    // earlier iterator invalid.
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [component](auto& p) { return p.get() == component; });
    if (it != owner.components_.end()) {
        // Ownership moves to the dead list instead of being dropped, as this may be running inside
        // one of the component's own callbacks.
        TheWorld().deadComponents.push_back(std::move(*it));
        owner.components_.erase(it);
    }
    Redraw::Mark();
}

void GameObject::ProcessDestroys() {
    World& world = TheWorld();
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (const PendingDestroy& entry : world.pending) {
        (entry.dueTime <= Time::time ? due : later).push_back(entry);
    }
    // Replaced before anything is destroyed, so a Destroy called from a callback below joins the
    // new list and waits for the next call, even if it is due already.
    world.pending = std::move(later);
    for (const PendingDestroy& entry : due) {
        // Component entries pass through this check too: once the object is gone, its components
        // are gone with it.
        GameObject* object = FromId(entry.objectId);
        if (!object) {
            continue;
        }
        if (entry.componentId != 0) {
            DestroyImmediate(Component::FromId(entry.componentId));  // null (nothing to do) when gone already
        } else {
            DestroyImmediate(object);
        }
    }
    // Callbacks above may have destroyed more; everything dead is released only now.
    std::vector<std::unique_ptr<GameObject>> objects = std::move(world.deadObjects);
    // Both lists are moved to locals, so the memory is released when the function returns,
    // components first because they are declared last.
    std::vector<std::unique_ptr<Component>> components = std::move(world.deadComponents);
    world.deadObjects.clear();
    world.deadComponents.clear();
}

// ---- SceneTree ----

std::unique_ptr<GameObject> SceneTree::NewDetached(std::string name) {
    // The constructor is private and make_unique could not call it, hence the plain new.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

std::vector<std::unique_ptr<GameObject>>* SceneTree::Container(const GameObject& object) {
    if (object.parent_) {
        return &object.parent_->children_;
    }
    if (object.scene) {
        auto& roots = object.scene->roots_;
        // The scene pointer alone proves nothing, because a detached object keeps it. Only being
        // found among the roots counts.
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &object; });
        if (it != roots.end()) {
            return &roots;
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> SceneTree::Detach(GameObject& object) {
    auto* container = Container(object);
    if (!container) {
        return nullptr;
    }
    auto it = std::find_if(container->begin(), container->end(), [&](auto& p) { return p.get() == &object; });
    // Ownership has to leave the slot before erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    container->erase(it);
    object.parent_ = nullptr;
    return owned;
}

GameObject& SceneTree::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    // The reference is taken before the move, after which the unique_ptr is empty.
    GameObject& attached = *object;
    attached.parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        scene->roots_.push_back(std::move(object));
    }
    // Descendants must carry the same scene, since Create and SetParent read it from the parent
    // they are given.
    SetSceneOfTree(attached, parent ? parent->scene : scene);
    return attached;
}

void SceneTree::SetSceneOfTree(GameObject& object, Scene* scene) {
    object.scene = scene;
    for (auto& child : object.children_) {
        SetSceneOfTree(*child, scene);
    }
}

void SceneTree::DestroyRoots(Scene& scene) {
    // Callbacks may add or remove roots, so the front is read afresh each round rather than
    // iterating.
    while (!scene.roots_.empty()) {
        GameObject* root = scene.roots_.front().get();
        GameObject::DestroyImmediate(root);
        // A root already marked destroyed makes DestroyImmediate return early and stays in the
        // list, as when this runs inside that root's own OnDestroy. Moving it out here keeps the
        // loop from spinning forever.
        if (!scene.roots_.empty() && scene.roots_.front().get() == root) {
            TheWorld().deadObjects.push_back(std::move(scene.roots_.front()));
            scene.roots_.erase(scene.roots_.begin());
        }
    }
}

}  // namespace Quenbrook::Platform
