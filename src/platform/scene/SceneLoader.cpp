// The scene graph: loaded scenes, the active scene, the surviving scene, loading and unloading with events.
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/object/SceneTree.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFileError.h"
#include "platform/scene/TemplateBuilder.h"

namespace Quenbrook::Platform {

namespace {

// Loading has two stages: LoadScene builds detached object trees and queues them, and
// ApplyPendingLoads later attaches and awakens them. The static methods share one Graph, which
// owns the pending, loaded, unloaded and surviving scenes, while its active pointer refers to a
// loaded one. Unloading destroys a scene's roots but keeps the Scene object, so references to it
// stay valid. Instantiate follows the same build, attach, awaken order without the queue.
struct PendingLoad {
    std::unique_ptr<Scene> scene;
    std::vector<std::unique_ptr<GameObject>> tops;  // built, not yet attached or awake
    LoadMode mode;
};

struct Graph {
    std::vector<PendingLoad> pending;              // requested, applied at the start of the next frame
    std::vector<std::unique_ptr<Scene>> loaded;    // in load order
    std::vector<std::unique_ptr<Scene>> unloaded;  // kept so stored Scene pointers stay readable
    std::unique_ptr<Scene> surviving;              // DontDestroyOnLoad
    Scene* active = nullptr;
    int nextHandle = 1;
    // The transparent std::less<> allows lookup by string_view without building a string.
    std::map<std::string, TemplateData, std::less<>> registered;
    // Not owned; null selects the global registry, see Registry().
    ComponentRegistry* registry = nullptr;
};

// Never destroyed: components must not run their destructors during static destruction at exit.
Graph& TheGraph() {
    static Graph* graph = new Graph;
    return *graph;
}

std::string ScenePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
}

// Scene names come from game code and data; they must not be able to point outside the scenes folder.
bool IsSafeSceneName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Dots within a name are accepted: "Level.1" passes, while "../Level" is refused for its
    // slash.
    return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

TemplateData FindSceneData(std::string_view name) {
    Graph& graph = TheGraph();
    // Registered data wins over a packaged file of the same name, and it skips the name check
    // because no path is built from the name.
    if (auto found = graph.registered.find(name); found != graph.registered.end()) {
        return found->second;
    }
    if (!IsSafeSceneName(name)) {
        throw SceneFileError("invalid scene name \"" + std::string(name) + "\"");
    }
    const std::filesystem::path file = Paths::PackagedDataPath() / "scenes" / (std::string(name) + ".json");
    if (!std::filesystem::is_regular_file(file)) {
        throw SceneFileError(ScenePath(name) + ": no such scene file");
    }
    try {
        return TemplateData::Parse(ReadAllBytes(file), ScenePath(name));
    } catch (const SceneFileError&) {
        // Passed on unchanged; the handler below puts the scene path in front of other exceptions,
        // so those also name the file.
        throw;
    } catch (const std::exception& e) {
        throw SceneFileError(ScenePath(name) + ": " + e.what());
    }
}

// Works from ids because Awake code may destroy another object of the same batch; an id that no
// longer resolves is skipped.
void AwakenTops(const std::vector<uint64_t>& ids) {
    for (uint64_t id : ids) {
        if (GameObject* object = GameObject::FromId(id)) {
            object->AwakenTree();
        }
    }
}

std::vector<uint64_t> AttachTops(std::vector<std::unique_ptr<GameObject>> tops, GameObject* parent,
                                 Scene& scene) {
    std::vector<uint64_t> ids;
    for (auto& top : tops) {
        // The id must be taken before the move below empties the pointer. All tops are attached
        // before the caller awakens the first, so Awake code runs with the whole batch in place.
        ids.push_back(top->Id());
        SceneTree::Attach(std::move(top), parent, &scene);
    }
    Redraw::Mark();
    return ids;
}

// A failing handler is logged like any other engine callback; the load or unload itself has happened.
void Notify(Event<SceneEventArgs>& event, const SceneEventArgs& args) {
    try {
        event.Invoke(nullptr, args);
    } catch (const std::exception& e) {
        Log::Write(LogType::Exception, e.what());
    }
}

// Leaves loaded_ false and the active scene alone; both are up to the caller. The returned
// reference survives growth of the vector, since that moves only the unique_ptrs.
Scene& NewScene(std::string name, std::string path) {
    Graph& graph = TheGraph();
    graph.loaded.push_back(std::make_unique<Scene>(std::move(name), std::move(path), graph.nextHandle++));
    return *graph.loaded.back();
}

}  // namespace

bool SceneLoader::Exists(std::string_view name) {
    if (TheGraph().registered.contains(name)) {
        return true;
    }
    // The name is checked first, so a name with a separator never reaches the file system.
    return IsSafeSceneName(name) && std::filesystem::is_regular_file(Paths::PackagedDataPath() / "scenes" /
                                                                     (std::string(name) + ".json"));
}

Scene& SceneLoader::LoadScene(std::string_view name, LoadMode mode) {
    const TemplateData data = FindSceneData(name);
    // Parsing and building come before a handle is taken or the queue grows, so an exception here
    // leaves the graph as it was.
    std::vector<std::unique_ptr<GameObject>> tops = TemplateBuilder(data, Registry()).Build();
    Graph& graph = TheGraph();
    auto scene = std::make_unique<Scene>(std::string(name), data.SourceName(), graph.nextHandle++);
    // Ownership passes from pending to loaded later on, but the Scene itself stays at the same
    // address, so this reference remains good.
    Scene& requested = *scene;
    graph.pending.push_back({std::move(scene), std::move(tops), mode});
    return requested;
}

Scene& SceneLoader::LoadSceneImmediate(std::string_view name, LoadMode mode) {
    Scene& scene = LoadScene(name, mode);
    ApplyPendingLoads();
    return scene;
}

void SceneLoader::ApplyPendingLoads() {
    Graph& graph = TheGraph();
    // The queue is taken over whole: a LoadScene call made by Awake code or a handler during the
    // loop waits for the next call instead of changing the vector being walked. The clear() gives
    // the moved-from vector a definite empty state.
    std::vector<PendingLoad> loads = std::move(graph.pending);
    graph.pending.clear();
    for (PendingLoad& load : loads) {
        // Requests in one batch affect each other: Additive A followed by Single B loads and
        // awakens A, then unloads it when B's turn comes.
        if (load.mode == LoadMode::Single) {
            // The scenes loaded now; one that an unload handler creates meanwhile stays.
            std::vector<Scene*> previous;
            for (auto& scene : graph.loaded) {
                previous.push_back(scene.get());
            }
            // A handler may already have unloaded a scene further along this list. Its object is
            // kept in graph.unloaded, so the pointer is still valid and UnloadScene simply returns
            // false.
            for (Scene* scene : previous) {
                UnloadScene(*scene);
            }
        }
        Scene& scene = *load.scene;
        // The loaded flag and the active scene are set before anything awakes, so Awake code sees
        // IsLoaded() as true, and in a Single load new root objects go to this scene.
        scene.loaded_ = true;
        graph.loaded.push_back(std::move(load.scene));
        // An Additive load also becomes active when no scene holds that role, as with the first
        // load of a run.
        if (load.mode == LoadMode::Single || !graph.active) {
            graph.active = &scene;
        }
        AwakenTops(AttachTops(std::move(load.tops), nullptr, scene));
        Notify(sceneLoaded, SceneEventArgs{&scene, load.mode});
    }
}

bool SceneLoader::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("UnloadScene: no loaded scene named \"" + std::string(name) + "\"");
        return false;
    }
    return UnloadScene(*scene);
}

bool SceneLoader::UnloadScene(Scene& scene) {
    Graph& graph = TheGraph();
    // The search is by address in graph.loaded, so pending, already unloaded and surviving scenes
    // get false and raise no event.
    auto it =
        std::find_if(graph.loaded.begin(), graph.loaded.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == graph.loaded.end()) {
        return false;
    }
    SceneTree::DestroyRoots(scene);
    scene.loaded_ = false;
    // Find it again: callbacks of the destroyed objects may have loaded or unloaded scenes.
    it = std::find_if(graph.loaded.begin(), graph.loaded.end(), [&](auto& s) { return s.get() == &scene; });
    if (it != graph.loaded.end()) {
        graph.unloaded.push_back(std::move(*it));
        graph.loaded.erase(it);
    }
    // The role falls to the oldest scene left. With A, B and C loaded and A active, unloading them
    // in order makes B active, then C, then none.
    if (graph.active == &scene) {
        graph.active = graph.loaded.empty() ? nullptr : graph.loaded.front().get();
    }
    Redraw::Mark();
    Notify(sceneUnloaded, SceneEventArgs{&scene, LoadMode::Single});
    return true;
}

Scene& SceneLoader::GetActiveScene() {
    Graph& graph = TheGraph();
    // CreateScene fills an empty active slot itself, so the next check matters only when scenes
    // are loaded but none is active.
    if (!graph.active && graph.loaded.empty()) {
        CreateScene("Untitled");
    }
    if (!graph.active) {
        graph.active = graph.loaded.front().get();
    }
    return *graph.active;
}

bool SceneLoader::SetActiveScene(Scene& scene) {
    // The surviving scene reports itself loaded but is not in graph.loaded, so it needs its own
    // test to keep active within that list.
    if (!scene.IsLoaded() || &scene == TheGraph().surviving.get()) {
        return false;
    }
    TheGraph().active = &scene;
    return true;
}

Scene* SceneLoader::GetSceneByName(std::string_view name) {
    for (auto& scene : TheGraph().loaded) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

int SceneLoader::SceneCount() {
    return int(TheGraph().loaded.size());
}

Scene* SceneLoader::GetSceneAt(int index) {
    auto& loaded = TheGraph().loaded;
    return index >= 0 && index < int(loaded.size()) ? loaded[size_t(index)].get() : nullptr;
}

Scene& SceneLoader::CreateScene(std::string name) {
    Scene& scene = NewScene(std::move(name), "");
    scene.loaded_ = true;
    // Takes the active role only when it is vacant.
    if (!TheGraph().active) {
        TheGraph().active = &scene;
    }
    return scene;
}

Scene& SceneLoader::DontDestroyOnLoadScene() {
    Graph& graph = TheGraph();
    // Made on first use and held outside graph.loaded, which is why Single loads, SceneCount and
    // GetSceneByName do not reach it.
    if (!graph.surviving) {
        graph.surviving = std::make_unique<Scene>("DontDestroyOnLoad", "", graph.nextHandle++);
        graph.surviving->loaded_ = true;
    }
    return *graph.surviving;
}

void SceneLoader::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) {
        return;
    }
    // Scenes own only root objects, so a nested object takes its whole tree along: passing
    // Canvas/Button/Text moves Canvas.
    GameObject* root = object;
    while (root->Parent()) {
        root = root->Parent();
    }
    Scene& surviving = DontDestroyOnLoadScene();
    if (root->scene == &surviving) {
        return;
    }
    if (auto owned = SceneTree::Detach(*root)) {
        SceneTree::Attach(std::move(owned), nullptr, &surviving);
    }
}

std::vector<GameObject*> SceneLoader::AllRootObjects() {
    // The result is a snapshot: roots added while a caller walks it do not appear in it.
    std::vector<GameObject*> roots;
    Graph& graph = TheGraph();
    for (auto& scene : graph.loaded) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            roots.push_back(scene->GetRoot(i));
        }
    }
    if (graph.surviving) {
        for (int i = 0; i < graph.surviving->RootCount(); ++i) {
            roots.push_back(graph.surviving->GetRoot(i));
        }
    }
    return roots;
}

GameObject* SceneLoader::Instantiate(const TemplateData& data, GameObject* parent) {
    std::vector<std::unique_ptr<GameObject>> tops = TemplateBuilder(data, Registry()).Build();
    // Tested before anything is attached; ids.front() below relies on at least one object.
    if (tops.empty()) {
        throw SceneFileError::At(data.SourceName(), "", "objects", "a template needs at least one object");
    }
    // A parent's own scene takes precedence over the active one. Without it, GetActiveScene may
    // create "Untitled".
    Scene& scene = parent && parent->scene ? *parent->scene : GetActiveScene();
    const std::vector<uint64_t> ids = AttachTops(std::move(tops), parent, scene);
    AwakenTops(ids);
    // Looked up again by id because Awake code may have destroyed the object, so the result can be
    // nullptr.
    return GameObject::FromId(ids.front());
}

void SceneLoader::RegisterScene(std::string name, TemplateData data) {
    // Replaces earlier data of the same name. Loads already requested are unaffected, since their
    // objects are built.
    TheGraph().registered.insert_or_assign(std::move(name), std::move(data));
}

void SceneLoader::UnregisterScene(std::string_view name) {
    auto& registered = TheGraph().registered;
    if (auto found = registered.find(name); found != registered.end()) {
        registered.erase(found);
    }
}

void SceneLoader::SetComponentRegistry(ComponentRegistry* registry) {
    TheGraph().registry = registry;
}

ComponentRegistry& SceneLoader::Registry() {
    ComponentRegistry* registry = TheGraph().registry;
    return registry ? *registry : ComponentRegistry::Global();
}

void SceneLoader::Reset() {
    Graph& graph = TheGraph();
    for (auto& scene : graph.loaded) {
        SceneTree::DestroyRoots(*scene);
    }
    if (graph.surviving) {
        SceneTree::DestroyRoots(*graph.surviving);
    }
    graph.pending.clear();
    // Queued destroys run while the Scene objects still exist, because game objects point back to
    // their scene; the lists are cleared only afterwards.
    GameObject::ProcessDestroys();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    graph.loaded.clear();
    graph.unloaded.clear();
    graph.surviving.reset();
    // nextHandle is not reset, so handles stay unique across resets.
    graph.active = nullptr;
    graph.registered.clear();
    graph.registry = nullptr;
}

}  // namespace Quenbrook::Platform
