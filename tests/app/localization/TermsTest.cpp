// Terms-of-use acceptance against a preference store in a temporary directory.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/localization/Terms.h"
#include "assets/Application.h"
#include "platform/core/Paths.h"
#include "platform/system/Device.h"
#include "platform/system/Preferences.h"

namespace Quenbrook {
namespace {

// Gives each test an empty preference store of its own. Preferences are reloaded after the path
// changes, so values held from another directory are not carried in.
class TermsTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("qb_terms_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same seed and test name may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Platform::Paths::SetPersistentDataPath(dir_);
        Platform::Preferences::Reload();
    }
    void TearDown() override {
        // Both clock overrides are static and would otherwise date the acceptances of later tests.
        Platform::Device::SetNowOverride(std::nullopt);
        Application::debugDateTime.reset();
        Platform::Preferences::Reload();
        Platform::Paths::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
};

TEST_F(TermsTest, NothingIsAcceptedBeforeTheFirstConfirm) {
    EXPECT_FALSE(Terms::IsConfirm(20240101));
    EXPECT_FALSE(Terms::IsConfirm(Terms::Today()));
    // With nothing stored, date 0 passes while real dates fail, so callers can use 0 where no
    // acceptance is required.
    EXPECT_TRUE(Terms::IsConfirm(0));
}

TEST_F(TermsTest, ConfirmStoresTodayAsAnAcceptanceDate) {
    Terms::Confirm();
    const int today = Terms::Today();
    EXPECT_EQ(Platform::Preferences::GetInt(Terms::KEY), today);
    EXPECT_TRUE(Terms::IsConfirm(today));
    // The argument is compared with the stored day: the check passes when acceptance exists and is
    // not later than that date.
    EXPECT_TRUE(Terms::IsConfirm(today + 1));
    EXPECT_FALSE(Terms::IsConfirm(today - 1));
}

TEST_F(TermsTest, AcceptanceOnAnEarlierDayCountsForLaterDates) {
    Platform::Device::SetNowOverride(Platform::DateTime{2023, 12, 31, 23, 59, 0, 0});
    Terms::Confirm();
    // Dates are packed as year * 10000 + month * 100 + day, so plain integer comparison follows
    // the calendar, even across the year end: 20231231 is below 20240101.
    EXPECT_EQ(Platform::Preferences::GetInt(Terms::KEY), 20231231);
    EXPECT_TRUE(Terms::IsConfirm(20240101));
    EXPECT_TRUE(Terms::IsConfirm(20231231));
    EXPECT_FALSE(Terms::IsConfirm(20231230));
}

TEST_F(TermsTest, TodayIsTheDeviceDateAsYearMonthDay) {
    Platform::Device::SetNowOverride(Platform::DateTime{2024, 3, 7, 0, 0, 1, 0});
    EXPECT_EQ(Terms::Today(), 20240307);
}

// The game's clock override (debug builds) dates the acceptance, not the device clock.
TEST_F(TermsTest, ConfirmUsesTheGamesDateOverride) {
    Platform::Device::SetNowOverride(Platform::DateTime{2024, 3, 7, 12, 0, 0, 0});
    Application::debugDateTime = Platform::DateTime{2025, 1, 2, 9, 30, 0, 0};
    EXPECT_EQ(Terms::Today(), 20250102);
    Terms::Confirm();
    EXPECT_EQ(Platform::Preferences::GetInt(Terms::KEY), 20250102);
    // The stored 20250102 is later than the device's own date, so the check fails for 20240307.
    // Had the device clock dated the acceptance, it would pass.
    EXPECT_FALSE(Terms::IsConfirm(20240307));
}

}  // namespace
}  // namespace Quenbrook
