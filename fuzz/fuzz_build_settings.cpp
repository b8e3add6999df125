// Fuzzes the build settings file reader: any file loads or throws std::runtime_error.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "data/BuildSettings.h"

namespace {

std::filesystem::path SettingsFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qb_fuzz_settings_" + std::to_string(getpid()) + ".json");
    return file;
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
