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

// Writes a temporary file in the same directory, flushes it to disk and renames it over `path`, so a
// reader sees the old file or the new one, never a part. Throws std::runtime_error naming the file.
void WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
void WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

}  // namespace Quenbrook::Platform
