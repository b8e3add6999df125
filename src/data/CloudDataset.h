// The cloud key-value dataset that the save files are copied to; the online layer provides it.
#pragma once

#include <optional>
#include <string>

namespace Quenbrook::NovelEngine {

class CloudDataset {
  public:
    virtual ~CloudDataset() = default;
    // Whether the cloud link is active (an identity is connected).
    virtual bool IsActive() const = 0;
    virtual void Put(const std::string& key, const std::string& value) = 0;
    // Nothing when the dataset holds no value under the key.
    virtual std::optional<std::string> Get(const std::string& key) = 0;
};

}  // namespace Quenbrook::NovelEngine
