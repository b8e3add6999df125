// The key-value preference store, kept as a JSON file in the persistent data directory.
#pragma once

#include <string>
#include <string_view>

namespace Quenbrook::Platform {

// Keys are strings; values are strings, integers or floats. The store is read from
// Paths::PersistentDataPath()/"prefs.json" on first use and written back by Save (atomically: a reader sees
// the old file or the new one). The frame loop saves on quit. A value of another type than asked for reads
// as the default.
class Preferences {
  public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store when it changed since the last save; throws std::runtime_error naming the file when
    // it cannot be written (the old file stays as it was).
    static void Save();

    // Forgets the in-memory store so the next use reads the file again (tests; after changing the path).
    static void Reload();
    static const char* FILE_NAME;  // "prefs.json"
};

}  // namespace Quenbrook::Platform
