// Builds an asset archive (a ZIP container) in memory, entry by entry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quenbrook::Platform {

// Entries are written in name order with a fixed time stamp, so the same entries always give the
// same bytes. Pictures and audio are stored uncompressed, everything else deflated.
class ArchiveWriter {
  public:
    // Adds an entry; throws ArchiveError when the name is empty, absolute, has "." or ".." parts,
    // a backslash or a NUL, or was added before.
    void Add(const std::string& entryName, std::vector<uint8_t> bytes);

    // The ZIP container's bytes. Throws ArchiveError when the container library fails.
    std::vector<uint8_t> Finish() const;

    size_t Count() const { return entries_.size(); }

  private:
    std::map<std::string, std::vector<uint8_t>> entries_;
};

}  // namespace Quenbrook::Platform
