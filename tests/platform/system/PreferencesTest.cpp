// The preference store: typed values, persistence across reloads, atomic saves and damaged files.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

// Gives each test an empty temporary directory as the persistent data path, so the static
// preference store starts with no file and no values. The store keeps its values in memory between
// calls, which is why both SetUp and TearDown reload it.
class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::SetPersistentDataPath(dir.Path());
        // Runs after the path is set, so that whatever is read next comes from the temporary
        // directory and not from values still in memory.
        Preferences::Reload();
    }
    void TearDown() override {
        Preferences::Reload();
        Paths::SetPersistentDataPath({});
    }
    std::filesystem::path File() const { return dir.Path() / "prefs.json"; }
    Testing::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    Preferences::SetString("terms", "1.2");
    Preferences::SetInt("lastSavedCharId", 3);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("name", "ゆき");
    Preferences::Save();
    Preferences::Reload();

    EXPECT_EQ(Preferences::GetString("terms"), "1.2");
    EXPECT_EQ(Preferences::GetInt("lastSavedCharId"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "ゆき");
    // The comma in the search text rules out a longer decimal, and it also needs something to
    // follow the number in the file.
    EXPECT_NE(ReadAllText(File()).find("0.1,"), std::string::npos);  // not 0.10000000149011612
}

TEST_F(PreferencesTest, MissingOrOtherTypedKeysReadAsTheDefault) {
    Preferences::SetString("text", "x");
    // The key exists but holds a string, so the integer read returns the given 7 and does not try
    // to convert "x".
    EXPECT_EQ(Preferences::GetInt("text", 7), 7);
    EXPECT_EQ(Preferences::GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(Preferences::GetInt("absent"), 0);
    EXPECT_TRUE(Preferences::HasKey("text"));
    Preferences::DeleteKey("text");
    EXPECT_FALSE(Preferences::HasKey("text"));
}

TEST_F(PreferencesTest, UnsavedChangesAreNotWrittenAndUnchangedStoresAreNotRewritten) {
    Preferences::SetInt("a", 1);
    EXPECT_FALSE(std::filesystem::exists(File()));
    Preferences::Reload();  // dropped without Save
    EXPECT_FALSE(Preferences::HasKey("a"));
    // Nothing has changed since the reload, so Save must not create even an empty file.
    Preferences::Save();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheFileOnSave) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::DeleteAll();
    // Emptying the store has to count as a change. If this Save were skipped, the file would still
    // hold "a" and the reload would bring it back.
    Preferences::Save();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndLogged) {
    WriteAllTextAtomic(File(), "{\"terms\": ");
    Testing::LogCapture capture;
    // The damaged file was written after the reload in SetUp, so it is this first access that
    // reads it. The log capture therefore has to exist before this line.
    EXPECT_FALSE(Preferences::HasKey("terms"));
    EXPECT_TRUE(capture.Contains("prefs.json"));
    EXPECT_EQ(ReadAllText(dir.Path() / "prefs.json.bad"), "{\"terms\": ");
    // The store stays usable after the damage: a new value can be saved to prefs.json and read
    // back.
    Preferences::SetString("terms", "1");
    Preferences::Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("terms"), "1");
}

}  // namespace
}  // namespace Quenbrook::Platform
