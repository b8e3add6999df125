// Finding scene objects by name within one scene.
#include "app/SceneObjectUtil.h"

#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"

namespace {

using Quenbrook::Platform::GameObject;

// Depth first, so a deeper match under an earlier child wins over a later direct child: with
// children B (holding X) and X, a search for X returns the one inside B.
GameObject* FirstIn(GameObject& object, std::string_view name) {
    if (object.name == name) {
        return &object;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FirstIn(*object.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

// Appends to `out` without clearing it, which lets Finds gather several roots into one list. The
// walk goes on below a match, so an object and its equally named descendant are both listed,
// parent first.
void AllIn(GameObject& object, std::string_view name, std::vector<GameObject*>& out) {
    if (object.name == name) {
        out.push_back(&object);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        AllIn(*object.GetChild(i), name, out);
    }
}

}  // namespace

GameObject* SceneObjectUtil::FindIn(GameObject& root, std::string_view objectName) {
    return FirstIn(root, objectName);
}

GameObject* SceneObjectUtil::Find(const Scene& scene, std::string_view objectName) {
    for (GameObject* root : scene.RootObjects()) {
        if (GameObject* found = FirstIn(*root, objectName)) {
            return found;
        }
    }
    return nullptr;
}

// Null stands for an unknown scene as well as for a missing object; callers that must tell them
// apart have to look the scene up themselves.
GameObject* SceneObjectUtil::Find(std::string_view sceneName, std::string_view objectName) {
    const Scene* scene = Quenbrook::Platform::SceneLoader::GetSceneByName(sceneName);
    return scene ? Find(*scene, objectName) : nullptr;
}

std::vector<GameObject*> SceneObjectUtil::Finds(const Scene& scene, std::string_view objectName) {
    std::vector<GameObject*> found;
    for (GameObject* root : scene.RootObjects()) {
        AllIn(*root, objectName, found);
    }
    return found;
}

// An unknown scene gives an empty list, the same result as no match.
std::vector<GameObject*> SceneObjectUtil::Finds(std::string_view sceneName, std::string_view objectName) {
    const Scene* scene = Quenbrook::Platform::SceneLoader::GetSceneByName(sceneName);
    return scene ? Finds(*scene, objectName) : std::vector<GameObject*>{};
}
