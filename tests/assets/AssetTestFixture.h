// A temporary archive directory with the archive table reset around each test, and encrypted test archives.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "assets/AssetLog.h"
#include "data/Cryptography.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Routine.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {

// The manager's paths, password and table are static and outlive a test, so they are set before
// and reset after each one. A derived fixture that overrides SetUp has to call this one too.
class AssetTest : public ::testing::Test {
  protected:
    static constexpr const char* PASSWORD = "test-password";
    static constexpr const char* SALT = "test-salt-value";

    void SetUp() override {
        // No name means the whole table, so an archive left open earlier cannot answer for one of
        // the same name here.
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = ArchiveDir().generic_string();
        AssetBundleManager::password = PASSWORD;
        AssetBundleManager::salt = SALT;
        Platform::Paths::SetPackagedDataPath(temp.Path() / "packaged");
    }

    void TearDown() override {
        // Routines go first: one still running could otherwise work on with the paths that are
        // reset below.
        Platform::Routines::StopAll();
        AssetLog::enableElapsedTime = false;
        AssetBundleManager::UnloadAssetBundle(std::nullopt, false);
        AssetBundleManager::assetBundlePath = "/";
        Platform::Paths::SetPackagedDataPath({});
    }

    std::filesystem::path ArchiveDir() const { return temp.Path() / "AssetBundles"; }

    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    // Packs the entries and encrypts the finished archive as a whole. The default password and
    // salt are those SetUp gives the manager, so the result can be opened without further
    // settings.
    static std::vector<uint8_t> EncryptedArchive(const std::map<std::string, std::vector<uint8_t>>& entries,
                                                 std::string_view password = PASSWORD,
                                                 std::string_view salt = SALT) {
        Platform::ArchiveWriter writer;
        for (const auto& [name, bytes] : entries) {
            writer.Add(name, bytes);
        }
        return Security::Cryptography::Encrypt(writer.Finish(), password, salt);
    }

    // Writes the archive `name` (a relative path) below `directory`.
    static void WriteArchive(const std::filesystem::path& directory, const std::string& name,
                             const std::vector<uint8_t>& bytes) {
        const std::filesystem::path file = directory / name;
        // Names such as "sound/se" contain a folder, which must exist before the file is written.
        std::filesystem::create_directories(file.parent_path());
        Platform::WriteAllBytesAtomic(file, bytes);
    }

    // GoogleTest makes a new fixture object for each test, so each test has its own directory,
    // which is still there during TearDown.
    TempDir temp;
};

}  // namespace Quenbrook::Testing
