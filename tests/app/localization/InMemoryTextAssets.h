// Serves text assets from memory for the length of a test, then puts the archive source back.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "app/localization/TextAssets.h"

namespace Quenbrook::Testing {

class InMemoryTextAssets {
  public:
    InMemoryTextAssets() {
        Text::TextAssets::SetReader([this](const std::string& bundle, const std::string& asset) {
            const auto it = texts_.find({bundle, asset});
            return it == texts_.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
    ~InMemoryTextAssets() { Text::TextAssets::ResetReader(); }
    InMemoryTextAssets(const InMemoryTextAssets&) = delete;
    InMemoryTextAssets& operator=(const InMemoryTextAssets&) = delete;

    void Put(const std::string& bundle, const std::string& asset, std::string text) {
        texts_[{bundle, asset}] = std::move(text);
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> texts_;
};

}  // namespace Quenbrook::Testing
