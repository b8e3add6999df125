// Insertion-ordered keyed rows.
#include "engine/master/IndexedRows.h"

namespace Quenbrook::Text {

// Stores rows in a vector for order and maps each key to its position there; entries are only
// appended, so positions stay valid.
bool IndexedRows::Add(std::string key, Row row) {
    if (!index_.emplace(key, entries_.size()).second)
        return false;
    entries_.emplace_back(std::move(key), std::move(row));
    return true;
}

void IndexedRows::Reserve(size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
}

const IndexedRows::Row* IndexedRows::Find(const std::string& key) const {
    const auto it = index_.find(key);
    // Points into the vector, so a later Add may invalidate it.
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

}  // namespace Quenbrook::Text
