// Scene accessors: root objects and lookup by path.
#include "platform/scene/Scene.h"

#include "platform/object/GameObject.h"

namespace Quenbrook::Platform {

// Gives access to a scene's roots as plain pointers, by position or by path, while roots_ keeps
// ownership. The destructor is defined here because unique_ptr needs the complete GameObject type
// to delete the roots.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots_.size());
    for (const auto& root : roots_) {
        result.push_back(root.get());
    }
    return result;
}

GameObject* Scene::GetRoot(int index) const {
    return index >= 0 && index < int(roots_.size()) ? roots_[size_t(index)].get() : nullptr;
}

GameObject* Scene::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        // A root whose id no longer resolves is passed over, even though roots_ still holds it.
        if (root->name != head || !GameObject::FromId(root->Id())) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        if (GameObject* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Quenbrook::Platform
