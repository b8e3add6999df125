// A named scene object: a node of the object tree with a rect transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/RectTransform.h"

namespace Quenbrook::Platform {

class Scene;

class GameObject {
  public:
    // Creates an object under `parent`, or as the last root object of the active scene. The object tree
    // owns it (the parent, or the scene for a root object); it lives until destroyed or its scene unloads.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    // Destroys the object at the end of the frame (or `delaySeconds` of game time later): OnDisable and
    // OnDestroy of its components and its children's, their routines and tweens stopped, then it is removed.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    // The same at once; the memory itself is released at the end of the frame, so pointers held by a
    // running callback stay readable until then.
    static void DestroyImmediate(GameObject* object);
    // Destroys one component (deferred like Destroy).
    static void Destroy(Component* component);
    static void DestroyImmediate(Component* component);

    // Runs the deferred destroys that are due and frees destroyed objects; the frame loop calls it at the
    // end of every frame.
    static void ProcessDestroys();

    // The live object with this id, or nullptr once it is destroyed: a safe way to keep a weak reference.
    static GameObject* FromId(uint64_t id);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    Scene* scene = nullptr;  // the scene whose tree holds this object
    uint64_t Id() const { return id_; }

    // Active flags: `activeSelf` is this object's own flag; it is active in the hierarchy when it and all
    // its parents are active.
    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool value);
    bool ActiveInHierarchy() const;
    bool IsDestroyed() const { return destroyed_ || destroyPending_; }

    // The tree. Sibling order is drawing order: later siblings draw on top.
    GameObject* Parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: a root of its scene) as the last child. With
    // `worldPositionStays` its world position, rotation and scale are kept, else its local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int ChildCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Whether `ancestor` is this object or one of its parents.
    bool IsChildOf(const GameObject* ancestor) const;
    // The names from the root down, joined by "/".
    std::string Path() const;

    // A descendant by relative path "a/b/c" (inactive objects included); nullptr when there is none.
    GameObject* Find(std::string_view path) const;

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    // Adds a component; Awake and OnEnable run at once when the object is active in the hierarchy.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }
    // The first component of type T (or derived from it), nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                result.push_back(match);
            }
        }
        return result;
    }
    // Depth-first, this object first; inactive objects are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent_) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    int ComponentCount() const { return int(components_.size()); }
    Component* GetComponentAt(int index) const { return components_.at(size_t(index)).get(); }

    // Not for game code: the object loader builds trees with awakening held back until they are complete.
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    // Not for game code: runs Awake/OnEnable for everything in this subtree that is due (after a build).
    void AwakenTree();

  private:
    friend class Scene;
    friend class SceneTree;

    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                out.push_back(match);
            }
        }
        for (const auto& child : children_) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    uint64_t id_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    RectTransform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Quenbrook::Platform
