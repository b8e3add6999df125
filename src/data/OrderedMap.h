// A map that iterates in insertion order and keeps references to its values valid as it grows.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine::Data {

// The save records' maps: lists are written in the order their entries were first created, and callers
// may hold a reference to a record (the interpreter holds its character's record) while others are
// added. Nothing is ever removed.
template <class Key, class Value>
class OrderedMap {
  public:
    struct Entry {
        const Key key;
        Value value;
    };

    OrderedMap() = default;
    OrderedMap(const OrderedMap&) = default;
    OrderedMap(OrderedMap&&) noexcept = default;
    // The copy is made first, so a failed copy leaves this map as it was.
    OrderedMap& operator=(const OrderedMap& other) {
        OrderedMap copy(other);
        return *this = std::move(copy);
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        entries = std::move(other.entries);
        index = std::move(other.index);
        return *this;
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    bool Contains(const Key& key) const { return index.contains(key); }

    Value* Find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].value;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    // Throws std::out_of_range when there is no entry.
    Value& At(const Key& key) {
        Value* value = Find(key);
        if (value == nullptr) {
            throw GeneralException("no entry for the key");
        }
        return *value;
    }
    const Value& At(const Key& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // Adds at the end; refuses (returns false, changes nothing) when the key is present.
    bool TryAdd(const Key& key, Value value) {
        if (Contains(key)) {
            return false;
        }
        index.emplace(key, entries.size());
        entries.push_back(Entry{key, std::move(value)});
        return true;
    }

    // Replaces the value in its place, or adds it at the end.
    Value& Set(const Key& key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        TryAdd(key, std::move(value));
        return entries.back().value;
    }

    // The entry, created from make() at the end when missing.
    template <class Make>
    Value& GetOrAdd(const Key& key, Make make) {
        if (Value* existing = Find(key)) {
            return *existing;
        }
        TryAdd(key, make());
        return entries.back().value;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

  private:
    std::deque<Entry> entries;
    std::map<Key, std::size_t> index;
};

}  // namespace Quenbrook::NovelEngine::Data
