// Tests of the device view's debug overrides.
#include <gtest/gtest.h>

#include "assets/Application.h"

namespace Quenbrook {
namespace {

// The debug fields and the device overrides are static, so both sets are cleared after each test.
// Otherwise a forced language, network state or clock would carry over into the next one.
class ApplicationTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Application::debugLanguage.reset();
        Application::debugNetwork.reset();
        Application::debugDateTime.reset();
        Platform::Device::ClearOverrides();
    }
};

TEST_F(ApplicationTest, OverridesWinOverTheDevice) {
    Platform::Device::SetLanguageOverride(Platform::LanguageCode::Spanish);
    Platform::Device::SetReachabilityOverride(Platform::NetworkReachability::ViaLocalArea);
    // While the debug fields are empty, the device's values come through. Once set, they win on
    // the next call, with no reload in between and with the device overrides still in place.
    EXPECT_EQ(Application::systemLanguage(), Platform::LanguageCode::Spanish);
    EXPECT_NE(Application::internetReachability(), Platform::NetworkReachability::NotReachable);

    Application::debugLanguage = Platform::LanguageCode::Japanese;
    Application::debugNetwork = Platform::NetworkReachability::NotReachable;
    EXPECT_EQ(Application::systemLanguage(), Platform::LanguageCode::Japanese);
    EXPECT_EQ(Application::internetReachability(), Platform::NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, TheDateTimeOverrideIsReturnedAsIs) {
    Platform::Device::SetNowOverride(Platform::DateTime{2024, 5, 1, 9, 0, 0, 0});
    EXPECT_EQ(Application::DateTime(), (Platform::DateTime{2024, 5, 1, 9, 0, 0, 0}));
    // The override replaces the whole date and time and does not run on, so exact equality can be
    // checked.
    const Platform::DateTime fixed{2031, 12, 24, 23, 59, 58, 0};
    Application::debugDateTime = fixed;
    EXPECT_EQ(Application::DateTime(), fixed);
}

}  // namespace
}  // namespace Quenbrook
