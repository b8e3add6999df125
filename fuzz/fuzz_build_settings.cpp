// Fuzzes the build settings file reader: any file loads or throws std::runtime_error.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "data/BuildSettings.h"

namespace {

const std::filesystem::path& SettingsFile() {
    // Never destroyed, so the clean-up at exit can still use it.
    static const auto* file = new std::filesystem::path(
        std::filesystem::temp_directory_path() / ("qb_fuzz_settings_" + std::to_string(getpid()) + ".json"));
    static const bool cleanUp = std::atexit([] { std::filesystem::remove(*file); }) == 0;
    (void)cleanUp;
    return *file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        (void)Quenbrook::BuildSettings::Load(SettingsFile());
    } catch (const std::runtime_error&) {
    }
    return 0;
}
