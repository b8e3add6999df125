// A loaded scene: a named set of root objects. Scenes are created and removed by SceneLoader.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::Platform {

class GameObject;

class Scene {
  public:
    Scene(std::string sceneName, std::string sourcePath, int sceneHandle)
        : name_(std::move(sceneName)), path_(std::move(sourcePath)), handle_(sceneHandle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // The file it was loaded from ("scenes/Title.json"), empty for a scene made in code.
    const std::string& path() const { return path_; }
    // Unique per load; a scene loaded twice has two handles.
    int handle() const { return handle_; }
    // False while its load waits for the next frame, and once unloaded. An unloaded Scene object stays
    // allocated, so stored pointers can still ask.
    bool IsLoaded() const { return loaded_; }

    // Root objects in order (drawing order among roots of this scene).
    std::vector<GameObject*> RootObjects() const;
    int RootCount() const { return int(roots_.size()); }
    GameObject* GetRoot(int index) const;
    // An object by path whose first part names a root object: "Canvas/Button/Text".
    GameObject* FindObject(std::string_view path) const;

  private:
    friend class SceneTree;
    friend class SceneLoader;

    std::string name_;
    std::string path_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Quenbrook::Platform
