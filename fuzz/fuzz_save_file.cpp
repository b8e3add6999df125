// Fuzzes the public save loads: the input, encrypted as the game writes it (or, after a leading 0 byte,
// written raw), is read back as the global record and as slot 1. Each load gives a record or throws
// std::runtime_error; nothing is lost: a failed load leaves the file as it was, and a damaged file is
// moved aside byte for byte.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/Cryptography.h"
#include "data/UserDataManager.h"

using Quenbrook::NovelEngine::UserDataManager;
using Quenbrook::Security::Cryptography;

namespace {

void Install() {
    static const bool done = [] {
        UserDataManager::dataPath =
            std::filesystem::temp_directory_path() / ("qb_fuzz_saves_" + std::to_string(getpid()));
        std::filesystem::create_directories(UserDataManager::dataPath);
        std::atexit([] { std::filesystem::remove_all(UserDataManager::dataPath); });
        UserDataManager::encryptPassword = "fuzz-password";
        UserDataManager::encryptSalt = "fuzz-salt";
        return true;
    }();
    (void)done;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class Load>
void LoadAndCheck(const std::filesystem::path& file, std::span<const uint8_t> bytes, Load load) {
    WriteFile(file, bytes);
    const std::vector<uint8_t> expected(bytes.begin(), bytes.end());
    try {
        (void)load();
    } catch (const std::runtime_error&) {
        if (ReadFile(file) != expected) {
            std::abort();
        }
    }
    for (const auto& damaged : UserDataManager::TakeDamagedFiles()) {
        if (damaged.file != file || std::filesystem::exists(file) || ReadFile(damaged.movedTo) != expected) {
            std::abort();
        }
        std::filesystem::remove(damaged.movedTo);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Install();
    const std::span<const uint8_t> input(data, size);
    const bool raw = size > 0 && data[0] == 0;
    const std::vector<uint8_t> bytes = raw ? std::vector<uint8_t>(input.begin() + 1, input.end())
                                           : Cryptography::Encrypt(input, "fuzz-password", "fuzz-salt");
    LoadAndCheck(UserDataManager::GetFullPath(UserDataManager::globalFileName), bytes,
                 [] { return UserDataManager::LoadGlobal(); });
    LoadAndCheck(UserDataManager::GetFullPath(UserDataManager::GameFileName(1)), bytes,
                 [] { return UserDataManager::LoadGame(1); });
    return 0;
}
