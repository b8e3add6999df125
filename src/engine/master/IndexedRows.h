// A keyed table that keeps its rows in table order (screens list the keys in that order).
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quenbrook::Text {

class IndexedRows {
  public:
    using Row = std::vector<std::string>;
    using Entry = std::pair<std::string, Row>;

    // Adds `row` under `key`; false (and nothing added) when the key is already present.
    bool Add(std::string key, Row row);

    // Makes room for `count` rows so building a table does not move rows around.
    void Reserve(size_t count);

    // The row of `key`, or null.
    const Row* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // Entries in table order.
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace Quenbrook::Text
