// Whole-file reads and atomic whole-file writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::Platform {

// Throw std::runtime_error naming the file when it cannot be read.
std::vector<uint8_t> ReadAllBytes(const std::filesystem::path& path);
std::string ReadAllText(const std::filesystem::path& path);

// Writes a new temporary file in the same directory (a unique name, created exclusively: no other file is
// touched), flushes it to disk and renames it over `path`, so a reader sees the old file or the new one,
// never a part. On any failure the temporary is removed and the old file stays. Throws
// std::runtime_error naming the file.
void WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

// Renames `path`, unchanged, to `path` + suffix, or, when that name is taken, to the first free one of
// `path` + suffix + ".1", ".2", ...; an existing file is never replaced. Returns the new path. Throws
// std::runtime_error naming the file when it cannot be moved (it then stays where it was).
std::filesystem::path MoveAsideNumbered(const std::filesystem::path& path, std::string_view suffix);

}  // namespace Quenbrook::Platform
