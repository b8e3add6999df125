// Classifying archive entries by their file-name suffix.
#include "platform/archive/ArchiveEntryName.h"

#include <array>
#include <utility>

namespace Quenbrook::Platform {
namespace {

// Derives an entry's kind, key and short name from its file name alone. The first matching suffix
// in this table decides; without a match the entry is text and loses just its last extension. No
// suffix here ends with another, so their order does not matter.
constexpr std::array<std::pair<std::string_view, EntryKind>, 6> SUFFIXES = {{
    {".sprite.json", EntryKind::SpriteSettings},
    {".template.json", EntryKind::Template},
    {".material.json", EntryKind::Material},
    {".png", EntryKind::Sprite},
    {".ogg", EntryKind::AudioClip},
    {".wav", EntryKind::AudioClip},
}};

std::string_view LastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A text entry's key drops its last extension ("story_01_002.txt"); a name without one is kept whole.
std::string_view TextKey(std::string_view entryName) {
    const std::string_view last = LastPart(entryName);
    const size_t dot = last.rfind('.');
    // Only the last path part counts, so "v1.2/readme" stays whole, as does a name whose sole dot
    // comes first.
    if (dot == std::string_view::npos || dot == 0) {
        return entryName;
    }
    // "texts/story.v2.txt" loses the 4 characters from its last dot on and gives "texts/story.v2".
    return entryName.substr(0, entryName.size() - (last.size() - dot));
}

}  // namespace

EntryName ClassifyEntry(std::string_view entryName) {
    EntryName result;
    std::string_view key = TextKey(entryName);
    for (const auto& [suffix, kind] : SUFFIXES) {
        // The name must be longer than the suffix: an entry called just ".png" stays text, with
        // ".png" as its key.
        if (entryName.size() > suffix.size() && entryName.ends_with(suffix)) {
            result.kind = kind;
            key = entryName.substr(0, entryName.size() - suffix.size());
            break;
        }
    }
    result.key = std::string(key);
    result.shortName = std::string(LastPart(key));
    return result;
}

bool IsStoredUncompressed(EntryKind kind) {
    return kind == EntryKind::Sprite || kind == EntryKind::AudioClip;
}

}  // namespace Quenbrook::Platform
