// One archive of an asset list: its name (also its path under the archive directory), version hash and size.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Quenbrook::Net {

struct AssetBundleItem {
    AssetBundleItem(std::string name, std::string hash, int64_t size)
        : name(std::move(name)), hash(std::move(hash)), size(size) {}

    std::string name;  // a relative path with forward slashes, such as "background/b01"
    std::string hash;  // compared only for equality; the query value "v" of the archive's address
    int64_t size;      // bytes of the archive file

    bool operator==(const AssetBundleItem&) const = default;
};

}  // namespace Quenbrook::Net
