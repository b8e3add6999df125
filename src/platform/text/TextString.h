// The string of a text control. It reads like a std::string, but every change is either a replacement or
// an append, so whoever derives something from it (a conversion, a layout, a hash) can tell an extension
// from a replacement without comparing contents, and extend what it derived by the new part only.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace Quenbrook::Platform {

class TextString {
  public:
    TextString() { Assign(std::string()); }
    TextString(std::string value) { Assign(std::move(value)); }  // NOLINT: reads like a string
    TextString(const char* value) : TextString(std::string(value)) {}
    TextString(std::string_view value) : TextString(std::string(value)) {}
    // A copy is a replacement: the copies may grow apart later.
    TextString(const TextString& other) : TextString(other.value_) {}
    TextString& operator=(const TextString& other);

    TextString& operator=(std::string value);
    TextString& operator=(const char* value) { return *this = std::string(value); }
    TextString& operator=(std::string_view value) { return *this = std::string(value); }
    void Append(std::string_view more);

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }  // NOLINT: reads like a string
    const char* c_str() const { return value_.c_str(); }
    const char* data() const { return value_.data(); }
    size_t size() const { return value_.size(); }
    bool empty() const { return value_.empty(); }
    std::string::const_iterator begin() const { return value_.begin(); }
    std::string::const_iterator end() const { return value_.end(); }

    // Changes at every replacement and never at an append (never 0): while it stays the same, the first
    // `n` bytes of the string are the bytes that were there when its size was `n`.
    uint64_t Lineage() const { return lineage_; }
    // A hash of the contents, kept up to date as the string grows (the same contents, the same hash).
    uint64_t Hash() const { return hash_; }

    friend bool operator==(const TextString& a, std::string_view b) { return a.value_ == b; }
    friend bool operator==(const TextString& a, const std::string& b) { return a.value_ == b; }
    friend bool operator==(const TextString& a, const char* b) { return a.value_ == b; }
    friend bool operator==(const TextString& a, const TextString& b) { return a.value_ == b.value_; }
    friend std::ostream& operator<<(std::ostream& out, const TextString& text) { return out << text.value_; }

  private:
    static constexpr uint64_t HASH_START = 0xCBF29CE484222325ull;  // 64-bit FNV-1a
    void Assign(std::string value);
    static uint64_t HashMore(uint64_t hash, std::string_view bytes);

    std::string value_;
    uint64_t lineage_ = 0;
    uint64_t hash_ = HASH_START;
};

}  // namespace Quenbrook::Platform
