// Reading and writing asset lists, with errors that say which entry is wrong.
#include "assets/download/AssetBundleList.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"

namespace Quenbrook::Net {
namespace {

using Json = nlohmann::json;

// Turns "fileList" JSON into checked items and back. Parse walks the array, ItemOf checks one
// entry with the help of Field, and failed checks end in Bad, which puts the source before the
// problem. The map keyed by name is the state the members work on: it keeps names unique and gives
// Keys and ToJson their ascending order. ReadFile and WriteFile only add file access around Parse
// and ToJson.
[[noreturn]] void Bad(std::string_view source, const std::string& problem) {
    throw ScriptDataException("asset list " + std::string(source) + ": " + problem);
}

// The result refers into `entry`, so it is valid only as long as the parsed document is.
const Json& Field(const Json& entry, const char* key, const std::string& where, std::string_view source) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Bad(source, where + " lacks \"" + key + "\"");
    }
    return *found;
}

AssetBundleItem ItemOf(const Json& entry, size_t index, std::string_view source) {
    const std::string where = "fileList[" + std::to_string(index) + "]";
    // Checked before the fields, since a lookup in something that is not an object finds nothing
    // and would be reported as a missing "name".
    if (!entry.is_object()) {
        Bad(source, where + " is not an object");
    }
    const Json& name = Field(entry, "name", where, source);
    const Json& hash = Field(entry, "hash", where, source);
    const Json& size = Field(entry, "size", where, source);
    if (!name.is_string()) {
        Bad(source, where + ".name is not a string");
    }
    if (!hash.is_string()) {
        Bad(source, where + ".hash is not a string");
    }
    // The parser stores whole numbers without a minus as unsigned and those with one as signed. So
    // 1234 takes the first test, -1 fails the second, 12.5 is neither kind, and
    // 9223372036854775808 is refused because it is one more than int64_t holds.
    const bool wholeBytes = size.is_number_unsigned() ? size.get<uint64_t>() <= uint64_t(INT64_MAX)
                                                      : size.is_number_integer() && size.get<int64_t>() >= 0;
    if (!wholeBytes) {
        Bad(source, where + ".size is not a whole number of bytes");
    }
    return AssetBundleItem(name.get<std::string>(), hash.get<std::string>(), size.get<int64_t>());
}

}  // namespace

AssetBundleList::AssetBundleList(size_t /*capacity*/) {
}

void AssetBundleList::Add(AssetBundleItem item) {
    // Tested first, because emplace would quietly keep the old item and drop the new one.
    if (assetBundleList.contains(item.name)) {
        throw ScriptDataException("asset bundle listed twice. name=" + item.name);
    }
    // The key gets its own copy, as the item itself is moved into the same map entry.
    std::string name = item.name;
    assetBundleList.emplace(std::move(name), std::move(item));
}

// The reference stays valid while other items are added, since map entries do not move.
const AssetBundleItem& AssetBundleList::Get(const std::string& name) const {
    const auto found = assetBundleList.find(name);
    if (found == assetBundleList.end()) {
        throw GeneralException("asset bundle not in the list. name=" + name);
    }
    return found->second;
}

bool AssetBundleList::Contains(const std::string& name) const {
    return assetBundleList.contains(name);
}

std::vector<std::string> AssetBundleList::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(assetBundleList.size());
    for (const auto& [name, item] : assetBundleList) {
        keys.push_back(name);
    }
    return keys;
}

AssetBundleList AssetBundleList::Parse(std::string_view text, std::string_view source) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Bad(source, std::string("not JSON: ") + e.what());
    }
    // For anything but an object `files` is just a placeholder; the test below checks is_object
    // first and so never looks through it.
    const auto files = json.is_object() ? json.find("fileList") : json.end();
    if (!json.is_object() || files == json.end() || !files->is_array()) {
        Bad(source, "no \"fileList\" array");
    }
    AssetBundleList list(files->size());
    for (size_t i = 0; i < files->size(); ++i) {
        AssetBundleItem item = ItemOf((*files)[i], i, source);
        // Add would refuse the duplicate too, but its message has neither the source nor the
        // position in the array.
        if (list.Contains(item.name)) {
            Bad(source, "fileList[" + std::to_string(i) + "] names \"" + item.name + "\" a second time");
        }
        list.Add(std::move(item));
    }
    return list;
}

std::string AssetBundleList::ToJson() const {
    // The ordered type writes the fields as name, hash, size; the plain type would sort them by
    // key.
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const auto& [name, item] : assetBundleList) {
        files.push_back({{"name", item.name}, {"hash", item.hash}, {"size", item.size}});
    }
    return nlohmann::ordered_json{{"fileList", std::move(files)}}.dump(2) + "\n";
}

AssetBundleList AssetBundleList::ReadFile(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return AssetBundleList();
    }
    return Parse(Platform::ReadAllText(file), file.generic_string());
}

void AssetBundleList::WriteFile(const std::filesystem::path& file) const {
    Platform::WriteAllTextAtomic(file, ToJson());
}

}  // namespace Quenbrook::Net
