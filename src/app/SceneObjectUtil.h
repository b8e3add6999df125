// Finding scene objects by name within one scene: roots in order, each followed by its descendants.
#pragma once

#include <string_view>
#include <vector>

namespace Quenbrook::Platform {
class GameObject;
class Scene;
}  // namespace Quenbrook::Platform

class SceneObjectUtil {
  public:
    using GameObject = Quenbrook::Platform::GameObject;
    using Scene = Quenbrook::Platform::Scene;

    // The first object named `objectName`: for each root in order, the root itself, else its first
    // matching descendant (depth first, in child order), inactive objects included. Null when none matches.
    static GameObject* Find(const Scene& scene, std::string_view objectName);
    static GameObject* Find(std::string_view sceneName, std::string_view objectName);
    // The first object named `objectName` in the subtree of `root` (root first, then depth first).
    static GameObject* FindIn(GameObject& root, std::string_view objectName);
    // Every match, in the same order.
    static std::vector<GameObject*> Finds(const Scene& scene, std::string_view objectName);
    static std::vector<GameObject*> Finds(std::string_view sceneName, std::string_view objectName);
};
