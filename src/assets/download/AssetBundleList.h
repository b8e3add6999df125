// An asset list: the archives of one server version by name, read from and written as "fileList" JSON.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "assets/download/AssetBundleItem.h"

namespace Quenbrook::Net {

// {"fileList": [{"name": "background/b01", "hash": "…", "size": 1234}, …]}, plain JSON text.
class AssetBundleList {
  public:
    // The capacity is only a hint and is not used.
    explicit AssetBundleList(size_t capacity = 0);

    // Throws ScriptDataException when the list already holds an item of that name.
    void Add(AssetBundleItem item);
    // Throws GeneralException for a name the list does not hold.
    const AssetBundleItem& Get(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // The names in ascending order.
    std::vector<std::string> Keys() const;
    size_t Count() const { return assetBundleList.size(); }

    // Throws ScriptDataException naming `source` and the entry: not JSON, no "fileList" array, an entry
    // lacking "name", "hash" or "size" (or of the wrong type), a negative size, a name listed twice.
    static AssetBundleList Parse(std::string_view text, std::string_view source);
    // The list as JSON, entries in name order.
    std::string ToJson() const;

    // The list in `file`, or an empty list when there is no such file; bad content throws as Parse.
    static AssetBundleList ReadFile(const std::filesystem::path& file);
    // Replaces `file` atomically.
    void WriteFile(const std::filesystem::path& file) const;

    std::map<std::string, AssetBundleItem> assetBundleList;  // by name, sorted
};

}  // namespace Quenbrook::Net
