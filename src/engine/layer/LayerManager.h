// The registry of the scenario's layers: one scene object per layer index, drawn in index order, with the
// script line that put each picture there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/object/SingletonComponent.h"
#include "engine/layer/Layer.h"
#include "platform/ui/Graphic.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::NovelEngine {

// A component singleton on "LayerManager(singleton)"; every operation is static and reaches it. Layer
// objects are children of the first drawing surface and are named "Novel Layer " + the index.
//
// Index check: every operation that takes an index, except Contains, GetItem, GetData, GetEffect and
// SetEffect, raises GeneralException "layer index between 0 and 10000. value=<index>" for an index
// outside Layer::MIN .. Layer::MAX.
class LayerManager : public Object::SingletonComponent<LayerManager> {
  public:
    using LayerMap = std::map<float, LayerInfo>;
    // What happened to a layer: made anew, replaced by another object (or the same one, its records
    // started afresh), moved to another index with its records, or removed.
    enum class Change { CREATED, REPLACED, MOVED, REMOVED };
    // Told of every change once it is made: `index` is the layer's index afterwards and `fromIndex` the
    // one before (the same but for a move). For tools that follow the screen; null for none. It only
    // listens: the registry works the same with or without it.
    static inline std::function<void(Change change, float index, float fromIndex)> onChange;
    using Singleton = Object::SingletonComponent<LayerManager>;
    using Singleton::Destroy;

    // Sets the drawing surfaces and removes every layer. A null surface raises GeneralException
    // "game object is null. length=<count>" and changes nothing.
    static void Initialize(const std::vector<Platform::GameObject*>& objs);
    static void Initialize(Platform::GameObject* obj);
    // Destroys the instance's object at once (after its layers are removed by the caller, or not).
    static void Destroy();

    static bool Contains(float index);
    // The layer's object; GeneralException "not found layer. index=<index>" when there is none.
    static Platform::GameObject* Get(float index);
    // The layer's object; when there is none, a new object with a zero-sized layout box at local position 0
    // and scale 1 and a component T (coloured opaque white and passing pointer input through, when T is a
    // drawn control) is made on the first surface and stored with `item`.
    template <class T>
    static Platform::GameObject* Get(LayerItem item, float index) {
        CheckIndex(index);
        if (Platform::GameObject* existing = Find(index)) {
            return existing;
        }
        Platform::GameObject* object = NewLayerObject(index);
        T& component = object->AddComponent<T>();
        if constexpr (std::is_base_of_v<Platform::Graphic, T>) {
            component.color = Platform::Color::White();
            component.raycastTarget = false;
        }
        Store(index, item, object);
        Notify(Change::CREATED, index, index);
        return object;
    }
    // Replaces any layer at `index` (removing it) by `obj`, which becomes a child of the first surface and
    // is renamed after the index; its records start empty.
    static void Set(float index, LayerItem item, Platform::GameObject* obj);
    // Moves the layer at `from` to `to` with its records, renaming its object; the object is kept. A layer
    // at `to` raises GeneralException "already layer. from=<from>,to=<to>"; an empty `from` raises
    // "not found layer. index=<from>".
    static Platform::GameObject* Move(float fromIndex, float toIndex);

    // Removing a layer destroys its object. For backgrounds, characters, cut-ins and stills the pictures
    // it showed are released (unless another object still shows them); every picture is cleared.
    // An empty index is no error.
    static void Remove(float index);
    static void Remove();
    static void Remove(float startIndex, float endIndex, LayerItem item);
    static void Remove(LayerItem item);

    // The layers with startIndex <= index <= endIndex of that item (every item for ANY), in index order.
    static LayerMap Fetch(float startIndex, float endIndex, LayerItem item);
    static LayerMap Fetch(LayerItem item);

    // Gives the layers' objects the drawing order of their indexes: the lowest index is drawn first.
    static void UpdateSort();

    // NONE, or an empty text, for an empty index.
    static LayerItem GetItem(float index);
    static std::string GetData(float index);
    static std::string GetEffect(float index);
    // GeneralException "not found layer. index=<index>" for an empty index.
    static void SetData(float index, const std::string& data);
    static void SetEffect(float index, const std::string& data);

    static const LayerMap& Layers();
    // The surface for a layer: always the first one. GeneralException "parentCanvas is none. call
    // LayerManager::Initialize" when there is none (or it was destroyed).
    static Platform::GameObject* GetCanvas(float index);
    // Whether there is a first surface to make layers on.
    static bool HasCanvas();
    // The drawing surfaces given to Initialize that still exist.
    std::vector<Platform::GameObject*> ParentCanvas() const;

    // "Novel Layer " + the index in shortest decimal form ("Novel Layer 301", "Novel Layer 300.5").
    static std::string LayerName(float index);
    // The index in shortest decimal form, as layer names and messages write it.
    static std::string IndexText(float index);

    // Raises the index-range error for an index outside Layer::MIN .. Layer::MAX.
    static void CheckIndex(float index);

  protected:
    void OnSingletonDestroy() override;

  private:
    // The layer's live object, or null (no layer, or its object was destroyed).
    static Platform::GameObject* Find(float index);
    static Platform::GameObject* NewLayerObject(float index);
    static void Store(float index, LayerItem item, Platform::GameObject* object);
    static void Notify(Change change, float index, float fromIndex) {
        if (onChange) {
            onChange(change, index, fromIndex);
        }
    }
    // `notify` false: the entry is being replaced, which is told as one change.
    static void RemoveEntry(LayerMap::iterator entry, bool notify = true);
    static LayerInfo& Info(float index);

    LayerMap layers_;
    std::vector<uint64_t> parentCanvas_;  // object ids: the surfaces belong to the scenario screen
};

}  // namespace Quenbrook::NovelEngine
