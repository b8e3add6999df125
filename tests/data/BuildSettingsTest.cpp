// The secret build settings: shipped defaults, the settings file and the environment overrides.
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "data/BuildSettings.h"
#include "support/TempDir.h"

namespace Quenbrook {
namespace {

// Sets an environment variable for the life of the object, restoring the earlier value.
class ScopedEnv {
  public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; string
    // literals do.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // Copies the old text, since the pointer from getenv may not survive the setenv below.
            previous = old;
        }
        ::setenv(name, value, 1);
    }
    // Puts back the earlier value, or removes the variable if there was none. Objects for the same
    // name must end in reverse order of creation, or the wrong value stays behind.
    ~ScopedEnv() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

  private:
    const char* name;
    // Without a value when the variable did not exist, which is different from existing with an
    // empty value.
    std::optional<std::string> previous;
};

class BuildSettingsTest : public ::testing::Test {
  protected:
    // Overrides the four variables for the length of each test, so the machine's own environment
    // cannot change the results.
    void SetUp() override {
        for (const char* name :
             {"QB_ARCHIVE_PASSWORD", "QB_ARCHIVE_SALT", "QB_SAVE_PASSWORD", "QB_SAVE_SALT"}) {
            // Held by pointer because ScopedEnv can be copied: a growing vector would destroy the
            // old copies, and their destructors would restore the variables too early.
            cleared.emplace_back(std::make_unique<ScopedEnv>(name, ""));
        }
    }
    std::filesystem::path Write(const std::string& text) {
        const auto path = temp.Path() / "settings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Each call overwrites the same file.
        std::ofstream(path) << text;
        return path;
    }

    Testing::TempDir temp;
    std::vector<std::unique_ptr<ScopedEnv>> cleared;
};

TEST_F(BuildSettingsTest, DefaultsAreTheShippedValues) {
    // A settings file that does not exist is no error.
    const BuildSettings settings = BuildSettings::Load(temp.Path() / "missing.json");
    EXPECT_EQ(settings.savePassword, "Wq0aLp5gCe3tKv9d");
    EXPECT_EQ(settings.saveSalt, "Hd3mPq8wZr1nTk6v");
    EXPECT_EQ(settings.archivePassword, "qWv!8tRz.pLk-3nHs#e");
    EXPECT_EQ(settings.archiveSalt, "Tb7,gu_Pm2oy=Xc5vQ!w");
    EXPECT_EQ(settings.identityPoolId, "ap-northeast-1:6f2a9d14-c3b7-4e85-a0f1-93d7b2c6e048");
}

TEST_F(BuildSettingsTest, FileOverridesByKeyAndKeepsUnknownKeys) {
    const auto settings =
        BuildSettings::Load(Write(R"({"savePassword":"p1","twitterConsumerKey":"ck","analyticsKey":"a1"})"));
    EXPECT_EQ(settings.savePassword, "p1");
    // A key the file does not name keeps its default.
    EXPECT_EQ(settings.saveSalt, "Hd3mPq8wZr1nTk6v");
    EXPECT_EQ(settings.twitterConsumerKey, "ck");
    // Keys without a field of their own are kept in `other`.
    EXPECT_EQ(settings.other.at("analyticsKey"), "a1");
}

TEST_F(BuildSettingsTest, EnvironmentOverridesTheFile) {
    const auto file = Write(R"({"saveSalt":"file salt","archivePassword":"file"})");
    // Nested inside the fixture's guard for the same variable; this one ends first and gives back
    // the fixture's value.
    ScopedEnv salt("QB_SAVE_SALT", "env salt");
    ScopedEnv archive("QB_ARCHIVE_PASSWORD", "env archive");
    const auto settings = BuildSettings::Load(file);
    EXPECT_EQ(settings.saveSalt, "env salt");
    EXPECT_EQ(settings.archivePassword, "env archive");
}

TEST_F(BuildSettingsTest, BadFilesNameTheFileAndKeyButNoValue) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"savePassword":"secret-value)", "is not valid JSON"},
        {R"(["secret-value"])", "must hold a JSON object"},
        {R"({"saveSalt":"ok","savePassword":12345})", "\"savePassword\" must be a string"},
        // Found by fuzzing: a number too large for a double escaped as the JSON library's own exception.
        {"448889e889", "is not valid JSON"},
        {R"({"savePassword":12345e999})", "is not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto file = Write(c.text);
        try {
            BuildSettings::Load(file);
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // The error text may reach a log, so it must not repeat any part of the file's values.
            // The bad inputs carry secret-value or 12345 for these two checks to look for.
            EXPECT_EQ(message.find("secret-value"), std::string::npos) << message;
            EXPECT_EQ(message.find("12345"), std::string::npos) << message;
        }
    }
}

TEST_F(BuildSettingsTest, GetKeepsTheSettingsUntilReload) {
    // The kept settings are static, so what an earlier test loaded is dropped first.
    BuildSettings::Reload();
    const std::string first = BuildSettings::Get().savePassword;
    {
        ScopedEnv password("QB_SAVE_PASSWORD", "changed");
        // The changed variable has no effect until Reload.
        EXPECT_EQ(BuildSettings::Get().savePassword, first);
        BuildSettings::Reload();
        EXPECT_EQ(BuildSettings::Get().savePassword, "changed");
    }
    // The guard has restored the variable; reloading keeps "changed" from staying behind for later
    // tests.
    BuildSettings::Reload();
    EXPECT_EQ(BuildSettings::Get().savePassword, first);
}

}  // namespace
}  // namespace Quenbrook
