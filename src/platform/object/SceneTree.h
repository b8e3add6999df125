// Internal to the object model and the scene graph: moving owned objects between parents and scenes.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Quenbrook::Platform {

class GameObject;
class Scene;

class SceneTree {
  public:
    // A new object owned by nobody yet (the loader builds a file's tree this way before attaching it).
    static std::unique_ptr<GameObject> NewDetached(std::string name);
    // Takes the object out of its parent's children or its scene's roots.
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    // Adds the object as the last child of `parent`, or as the last root of `scene` when parent is null.
    static GameObject& Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    // The list that holds the object (its parent's children or its scene's roots); nullptr when detached.
    static std::vector<std::unique_ptr<GameObject>>* Container(const GameObject& object);
    // Sets `scene` on the object and its whole subtree.
    static void SetSceneOfTree(GameObject& object, Scene* scene);
    // Destroys every root of the scene at once (callbacks included).
    static void DestroyRoots(Scene& scene);
};

}  // namespace Quenbrook::Platform
