// Converts between a record map and the list the save file holds in its place.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/ScenarioProgress.h"
#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::Data {

class SerializableScenarioData {
  public:
    // The map's values in the map's order.
    template <class Key, class Value>
    static std::vector<Value> ToSerializable(const OrderedMap<Key, Value>& map) {
        std::vector<Value> list;
        list.reserve(map.size());
        for (const auto& entry : map) {
            list.push_back(entry.value);
        }
        return list;
    }

    // A new map with each element under its primary key. Two elements with the same key throw
    // std::runtime_error: the list was not written by us and the second one would be lost.
    template <class Key, class Value>
    requires ISerializableScenarioData<Value, Key>
    static OrderedMap<Key, Value> FromDeserializable(std::vector<Value> list) {
        OrderedMap<Key, Value> map;
        for (Value& value : list) {
            const Key key = value.GetPrimaryKey();
            if (!map.TryAdd(key, std::move(value))) {
                throw ScriptDataException("duplicate key " + KeyText(key));
            }
        }
        return map;
    }

  private:
    static std::string KeyText(const std::string& key) { return "\"" + key + "\""; }
    static std::string KeyText(int key) { return std::to_string(key); }
};

}  // namespace Quenbrook::NovelEngine::Data
