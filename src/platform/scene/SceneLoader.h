// The scene graph: loads scene files as the only scene or on top of others, unloads them, and notifies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateData.h"

namespace Quenbrook::Platform {

class ComponentRegistry;
class GameObject;

enum class LoadMode { Single, Additive };

struct SceneEventArgs {
    Scene* scene = nullptr;
    LoadMode mode = LoadMode::Single;  // how it was loaded (sceneUnloaded: Single)
};

// All static: there is one scene graph per process.
class SceneLoader {
  public:
    // Requests loading "scenes/NAME.json" from the packaged data (or a scene registered with RegisterScene).
    // The file is read and its objects are built at once, so a missing or bad file throws SceneFileError
    // here and changes nothing. The load itself happens at the start of the next frame (ApplyPendingLoads):
    // Single unloads every loaded scene first (objects kept with DontDestroyOnLoad survive) and makes the
    // new scene active; Additive adds it and keeps the active scene. Then the objects run Awake/OnEnable,
    // sceneLoaded is raised, and the same frame's update phase runs their Start. The returned scene reports
    // IsLoaded() false until then.
    static Scene& LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // The same, applied at once (with any loads requested before it): for start-up, tools and tests.
    static Scene& LoadSceneImmediate(std::string_view name, LoadMode mode = LoadMode::Single);
    // Applies the requested loads in request order; the frame loop calls it at the start of every frame.
    static void ApplyPendingLoads();
    // Unloads the first loaded scene of that name; false (and a warning) when none is loaded.
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(Scene& scene);

    // Raised after a scene's objects are awake; sender nullptr.
    static inline Event<SceneEventArgs> sceneLoaded;
    // Raised after a scene's objects are destroyed; the Scene object is still readable (IsLoaded false).
    static inline Event<SceneEventArgs> sceneUnloaded;

    // The scene new root objects go to. When no scene is loaded, an empty one named "Untitled" is made.
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order (not counting the DontDestroyOnLoad scene).
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // Makes a new empty scene (added, not active) for objects made in code.
    static Scene& CreateScene(std::string name);

    // Moves the object's root to the scene that survives Single loads.
    static void DontDestroyOnLoad(GameObject* object);
    static Scene& DontDestroyOnLoadScene();

    // Every root object: loaded scenes in order, then the DontDestroyOnLoad scene. Update and drawing order.
    static std::vector<GameObject*> AllRootObjects();

    // Builds a template under `parent` (nullptr: the active scene) and returns its first top object. All of
    // it is built and checked before any of it is awake; a bad template throws SceneFileError and leaves
    // nothing behind.
    static GameObject* Instantiate(const TemplateData& data, GameObject* parent = nullptr);

    // Scenes served from memory instead of the packaged folder (from archives, or in tests).
    static void RegisterScene(std::string name, TemplateData data);
    static void UnregisterScene(std::string_view name);
    // Whether LoadScene could find the scene: registered, or a scene file in the packaged data. Reads no
    // file, so a file that exists may still fail to load.
    static bool Exists(std::string_view name);

    // The component table files are read with (default: ComponentRegistry::Global()).
    static void SetComponentRegistry(ComponentRegistry* registry);
    static ComponentRegistry& Registry();

    // Destroys every scene and object at once (pending loads too) and forgets registered scenes and event
    // handlers (tests).
    static void Reset();
};

}  // namespace Quenbrook::Platform
