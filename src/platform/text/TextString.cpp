// Replacements take a new lineage; appends keep it and extend the hash by the new bytes.
#include "platform/text/TextString.h"

#include <atomic>

namespace Quenbrook::Platform {

namespace {

uint64_t NewLineage() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace

TextString& TextString::operator=(const TextString& other) {
    if (this != &other) {
        Assign(other.value_);
    }
    return *this;
}

TextString& TextString::operator=(std::string value) {
    Assign(std::move(value));
    return *this;
}

void TextString::Append(std::string_view more) {
    value_ += more;
    hash_ = HashMore(hash_, more);
}

void TextString::Assign(std::string value) {
    value_ = std::move(value);
    lineage_ = NewLineage();
    hash_ = HashMore(HASH_START, value_);
}

uint64_t TextString::HashMore(uint64_t hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace Quenbrook::Platform
