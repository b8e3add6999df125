// The layer registry's operations.
#include "engine/layer/LayerManager.h"

#include <charconv>
#include <iterator>

#include "engine/NovelException.h"
#include "engine/ScriptLine.h"
#include "engine/layer/LayerPictures.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::NovelEngine {

namespace {

using Platform::GameObject;

// Only the pictures of these kinds came from the picture loaders; a sheet's picture is generated and shared.
bool ReleasesPictures(LayerItem item) {
    return item == LayerItem::BACKGROUND || item == LayerItem::CHARACTER || item == LayerItem::CUTIN ||
           item == LayerItem::STEEL;
}

GeneralException NotFound(float index) {
    return GeneralException("not found layer. index=" + LayerManager::IndexText(index));
}

}  // namespace

GameObject* LayerInfo::obj() const {
    // Id 0 stands for "no object" and skips the lookup.
    return objId == 0 ? nullptr : GameObject::FromId(objId);
}

std::string LayerManager::IndexText(float index) {
    char buffer[32];
    // Without a precision argument the shortest text that reads back as the same float is written.
    // 32 characters are enough for that, so the error code is not read; no terminator is written,
    // hence the string is built up to result.ptr.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), index);
    return std::string(buffer, result.ptr);
}

std::string LayerManager::LayerName(float index) {
    return "Novel Layer " + IndexText(index);
}

void LayerManager::CheckIndex(float index) {
    // A negated range test, so that NaN, which fails both comparisons, is refused too; as a map
    // key it would break the ordering.
    if (!(index >= Layer::MIN && index <= Layer::MAX)) {
        throw GeneralException(Format("layer index between {0} and {1}. value={2}",
                                      {IndexText(Layer::MIN), IndexText(Layer::MAX), IndexText(index)}));
    }
}

void LayerManager::Initialize(const std::vector<GameObject*>& objs) {
    // A pass of its own, so that a null late in the list cannot leave the surfaces half replaced.
    for (GameObject* object : objs) {
        if (object == nullptr) {
            throw GeneralException(Format("game object is null. length={0}", {std::to_string(objs.size())}));
        }
    }
    LayerManager& self = I();
    self.parentCanvas_.clear();
    for (GameObject* object : objs) {
        self.parentCanvas_.push_back(object->Id());
    }
    // The layers made on the earlier surfaces go as well; removal finds objects by id and needs no
    // surface.
    Remove();
}

void LayerManager::Initialize(GameObject* obj) {
    Initialize(std::vector<GameObject*>{obj});
}

void LayerManager::Destroy() {
    if (Exists()) {
        GameObject::DestroyImmediate(&I().gameObject());
    }
}

void LayerManager::OnSingletonDestroy() {
    // Only the records are dropped here: no layer object is destroyed and no picture released. A
    // caller that wants that calls Remove before Destroy.
    layers_.clear();
    parentCanvas_.clear();
}

GameObject* LayerManager::GetCanvas(float index) {
    CheckIndex(index);
    const std::vector<uint64_t>& canvas = I().parentCanvas_;
    GameObject* first = canvas.empty() ? nullptr : GameObject::FromId(canvas.front());
    if (first == nullptr) {
        throw GeneralException("parentCanvas is none. call LayerManager::Initialize");
    }
    return first;
}

bool LayerManager::HasCanvas() {
    const std::vector<uint64_t>& canvas = I().parentCanvas_;
    return !canvas.empty() && GameObject::FromId(canvas.front()) != nullptr;
}

std::vector<GameObject*> LayerManager::ParentCanvas() const {
    std::vector<GameObject*> result;
    for (const uint64_t id : parentCanvas_) {
        if (GameObject* object = GameObject::FromId(id)) {
            result.push_back(object);
        }
    }
    return result;
}

bool LayerManager::Contains(float index) {
    return I().layers_.count(index) != 0;
}

GameObject* LayerManager::Find(float index) {
    const LayerMap& layers = I().layers_;
    const auto found = layers.find(index);
    // A record can outlive its object, so null means an empty index or a destroyed object;
    // Contains is still true for the second.
    return found == layers.end() ? nullptr : found->second.obj();
}

GameObject* LayerManager::Get(float index) {
    CheckIndex(index);
    GameObject* object = Find(index);
    if (object == nullptr) {
        throw NotFound(index);
    }
    return object;
}

// Makes the object but no record, so the caller must follow with Store. Without a surface,
// GetCanvas throws before anything is created.
GameObject* LayerManager::NewLayerObject(float index) {
    GameObject* object = GameObject::Create(LayerName(index), GetCanvas(index));
    Platform::RectTransform& layout = object->Transform();
    layout.sizeDelta = {0, 0};
    layout.SetLocalPosition({0, 0, 0});
    layout.localScale = {1, 1, 1};
    return object;
}

// Writes empty records over any entry at the index without destroying the object that entry names,
// so a live one must be dealt with first.
void LayerManager::Store(float index, LayerItem item, GameObject* object) {
    // An entry whose object is gone (its scene was unloaded) is replaced without a removal.
    I().layers_.insert_or_assign(index, LayerInfo{object->Id(), item, "", ""});
}

void LayerManager::Set(float index, LayerItem item, GameObject* obj) {
    CheckIndex(index);
    if (obj == nullptr) {
        throw GeneralException("game object is null. index=" + IndexText(index));
    }
    // Fetched before the old layer is removed, so that a missing surface throws with the registry
    // unchanged.
    GameObject* canvas = GetCanvas(index);
    LayerMap& layers = I().layers_;
    const auto existing = layers.find(index);
    // Noted now, because both branches below invalidate the iterator.
    const bool replaced = existing != layers.end();
    if (replaced) {
        // RemoveEntry would destroy the very object that is being stored.
        if (existing->second.objId == obj->Id()) {
            layers.erase(existing);  // the same object again: keep it, start its records afresh
        } else {
            RemoveEntry(existing, false);
        }
    }
    if (obj->Parent() != canvas) {
        obj->SetParent(canvas);
    }
    obj->name = LayerName(index);
    Store(index, item, obj);
    Notify(replaced ? Change::REPLACED : Change::CREATED, index, index);
}

// Only the key and the object's name change. The drawing order stays as it was until UpdateSort
// runs, and a record whose object is already destroyed still moves, with null returned.
GameObject* LayerManager::Move(float fromIndex, float toIndex) {
    CheckIndex(fromIndex);
    CheckIndex(toIndex);
    LayerMap& layers = I().layers_;
    // An occupied target is refused even when it is the source itself: moving 301 to 301 throws.
    if (layers.count(toIndex) != 0) {
        throw GeneralException(
            Format("already layer. from={0},to={1}", {IndexText(fromIndex), IndexText(toIndex)}));
    }
    const auto from = layers.find(fromIndex);
    if (from == layers.end()) {
        throw NotFound(fromIndex);
    }
    LayerInfo info = std::move(from->second);
    layers.erase(from);
    GameObject* object = info.obj();
    if (object != nullptr) {
        object->name = LayerName(toIndex);
    }
    layers.emplace(toIndex, std::move(info));
    Notify(Change::MOVED, toIndex, fromIndex);
    return object;
}

void LayerManager::RemoveEntry(LayerMap::iterator entry, bool notify) {
    const float index = entry->first;
    // Copied, since the erase below frees the entry. The record leaves the map before the object
    // is touched, so the index already reads as empty during the destruction.
    const LayerInfo info = entry->second;
    I().layers_.erase(entry);
    if (GameObject* object = info.obj()) {
        // Done while the object still exists: its images give up their pictures here, and Release
        // can then tell whether another control still holds them.
        LayerPictures::ClearImages(*object, ReleasesPictures(info.item));
        GameObject::DestroyImmediate(object);
    }
    if (notify) {
        Notify(Change::REMOVED, index, index);
    }
}

void LayerManager::Remove(float index) {
    CheckIndex(index);
    LayerMap& layers = I().layers_;
    if (const auto entry = layers.find(index); entry != layers.end()) {
        RemoveEntry(entry);
    }
}

void LayerManager::Remove(float startIndex, float endIndex, LayerItem item) {
    // Fetch returns a copy, so erasing from the registry does not disturb this loop. Each index is
    // looked up again in case an earlier removal has changed the map.
    for (const auto& [index, info] : Fetch(startIndex, endIndex, item)) {
        LayerMap& layers = I().layers_;
        if (const auto entry = layers.find(index); entry != layers.end()) {
            RemoveEntry(entry);
        }
    }
}

void LayerManager::Remove() {
    Remove(Layer::MIN, Layer::MAX, LayerItem::ANY);
}

void LayerManager::Remove(LayerItem item) {
    Remove(Layer::MIN, Layer::MAX, item);
}

LayerManager::LayerMap LayerManager::Fetch(float startIndex, float endIndex, LayerItem item) {
    CheckIndex(startIndex);
    CheckIndex(endIndex);
    LayerMap result;
    const LayerMap& layers = I().layers_;
    // The map is sorted by index, so the walk starts at the first index not below the start and
    // stops at the first one past the end. The range 300 to 900 takes in 300.5 and 501 but not
    // 901; a start above the end gives an empty result.
    for (auto entry = layers.lower_bound(startIndex); entry != layers.end() && entry->first <= endIndex;
         ++entry) {
        if (item == LayerItem::ANY || entry->second.item == item) {
            // Entries arrive in ascending order, so the end is the right hint for each insertion.
            result.emplace_hint(result.end(), entry->first, entry->second);
        }
    }
    return result;
}

LayerManager::LayerMap LayerManager::Fetch(LayerItem item) {
    return Fetch(Layer::MIN, Layer::MAX, item);
}

void LayerManager::UpdateSort() {
    // Counts live objects only: with layers 1, 300 and 501, where the object of 300 is gone, the
    // others get positions 0 and 1. The registry's other operations do not call this, so it has to
    // be run after layers are made, set or moved.
    int order = 0;
    for (const auto& [index, info] : I().layers_) {
        if (GameObject* object = info.obj()) {
            object->SetSiblingIndex(order++);
        }
    }
}

LayerItem LayerManager::GetItem(float index) {
    const LayerMap& layers = I().layers_;
    const auto found = layers.find(index);
    return found == layers.end() ? LayerItem::NONE : found->second.item;
}

std::string LayerManager::GetData(float index) {
    const LayerMap& layers = I().layers_;
    const auto found = layers.find(index);
    return found == layers.end() ? std::string() : found->second.data;
}

std::string LayerManager::GetEffect(float index) {
    const LayerMap& layers = I().layers_;
    const auto found = layers.find(index);
    return found == layers.end() ? std::string() : found->second.effect;
}

// The reference stays good while other layers are added or removed, but not once this entry is
// erased.
LayerInfo& LayerManager::Info(float index) {
    LayerMap& layers = I().layers_;
    const auto found = layers.find(index);
    if (found == layers.end()) {
        throw NotFound(index);
    }
    return found->second;
}

void LayerManager::SetData(float index, const std::string& data) {
    CheckIndex(index);
    Info(index).data = data;
}

void LayerManager::SetEffect(float index, const std::string& data) {
    // There is no range check here, so an index out of range ends in the "not found layer" error
    // from Info.
    Info(index).effect = data;
}

const LayerManager::LayerMap& LayerManager::Layers() {
    // The live map, not a copy: a loop over it must not remove or move layers. Fetch gives a copy
    // for that.
    return I().layers_;
}

}  // namespace Quenbrook::NovelEngine
