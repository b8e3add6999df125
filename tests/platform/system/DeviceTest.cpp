// Device information: language from the locale, reachability, the clock, their overrides; date arithmetic.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system/Application.h"
#include "platform/system/Device.h"

namespace Quenbrook::Platform {
namespace {

// Restores the locale and reachability variables the tests change.
class DeviceTest : public ::testing::Test {
  protected:
    // Fills saved_ with one entry per name, in the order of NAMES, because TearDown pairs the two
    // by index. An unset variable is kept as nullopt, which differs from a variable set to an
    // empty string.
    void SetUp() override {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // The text is copied into a std::string because the pointer from getenv may become
            // invalid once a test calls setenv or unsetenv.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Overrides are static state of Device, so without this a forced language, clock or
        // reachability would carry over into the next test.
        Device::ClearOverrides();
        for (size_t i = 0; i < std::size(NAMES); ++i) {
            if (saved_[i]) {
                setenv(NAMES[i], saved_[i]->c_str(), 1);
            } else {
                // A variable that was absent before the test is removed again; setting it to an
                // empty string would leave a different environment.
                unsetenv(NAMES[i]);
            }
        }
    }

  private:
    static constexpr const char* NAMES[] = {"LANG", "LC_ALL", "LC_MESSAGES", "QB_REACHABILITY"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceTest, LanguageComesFromTheLocaleName) {
    // "es" shows that the territory and encoding may be missing. "C", "POSIX" and an empty name
    // count as English, while a real language outside the supported three gives Unknown instead of
    // falling back to English.
    const std::pair<const char*, LanguageCode> cases[] = {
        {"ja_JP.UTF-8", LanguageCode::Japanese},
        {"es_ES.UTF-8", LanguageCode::Spanish},
        {"es", LanguageCode::Spanish},
        {"en_US", LanguageCode::English},
        {"C.UTF-8", LanguageCode::English},
        {"POSIX", LanguageCode::English},
        {"", LanguageCode::English},
        {"fr_FR.UTF-8", LanguageCode::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(Device::LanguageFromLocale(locale), language);
    }
    // Pins the numeric values, so reordering or renumbering the enum fails here.
    EXPECT_EQ(int(LanguageCode::English), 10);
    EXPECT_EQ(int(LanguageCode::Japanese), 22);
    EXPECT_EQ(int(LanguageCode::Spanish), 34);
}

TEST_F(DeviceTest, LcAllWinsOverLangAndTheOverrideWinsOverBoth) {
    setenv("LANG", "es_ES.UTF-8", 1);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), LanguageCode::Japanese);
    unsetenv("LC_ALL");
    // With LC_ALL gone, an LC_MESSAGES inherited from the environment could decide before LANG, so
    // it is removed too.
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::SystemLanguage(), LanguageCode::Spanish);
    Device::SetLanguageOverride(LanguageCode::English);
    EXPECT_EQ(Device::SystemLanguage(), LanguageCode::English);
}

TEST_F(DeviceTest, ReachabilityCanBeForced) {
    Device::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    Device::SetReachabilityOverride(NetworkReachability::ViaCarrier);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ViaCarrier);
    // Passing nullopt drops the override; otherwise ViaCarrier would still hide the environment
    // variable set next.
    Device::SetReachabilityOverride(std::nullopt);
    setenv("QB_REACHABILITY", "none", 1);
    EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
    unsetenv("QB_REACHABILITY");
}

TEST_F(DeviceTest, NowCanBeFixed) {
    // A leap day with 500 ms: the comparison covers the whole value, while ToString leaves the
    // milliseconds out.
    const DateTime fixed{2024, 2, 29, 23, 59, 58, 500};
    Device::SetNowOverride(fixed);
    EXPECT_EQ(Device::Now(), fixed);
    EXPECT_EQ(Device::Now().ToString(), "2024/02/29 23:59:58");
    Device::SetNowOverride(std::nullopt);
    EXPECT_GE(Device::Now().year, 2024);
}

TEST(DateTimeTest, TicksCountFromYearOneAndRoundTrip) {
    EXPECT_EQ((DateTime{1, 1, 1}).Ticks(), 0);
    // One day is 86,400 seconds of 10,000,000 ticks each, so a tick is 100 ns.
    EXPECT_EQ((DateTime{1, 1, 2}).Ticks(), 864'000'000'000);
    // 2000-01-01 is 730119 days after 0001-01-01.
    EXPECT_EQ((DateTime{2000, 1, 1}).Ticks(), 730119LL * 864'000'000'000);
    // The samples sit on calendar edges: a leap day, the last millisecond of a year, the day after
    // February in 2100 (a century year without a leap day), and one millisecond after zero.
    for (const DateTime& d : {DateTime{2024, 2, 29, 12, 34, 56, 789}, DateTime{1999, 12, 31, 23, 59, 59, 999},
                              DateTime{2100, 3, 1}, DateTime{1, 1, 1, 0, 0, 0, 1}}) {
        EXPECT_EQ(DateTime::FromTicks(d.Ticks()), d) << d.ToString();
    }
}

TEST(ApplicationTest, QuitIsARequestThatCanBeWithdrawn) {
    // The quit request is static state, so it is withdrawn first to make the test independent of
    // what ran before.
    Application::CancelQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::CancelQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace Quenbrook::Platform
