// An installation made with "cmake --install": the game finds its content under the prefix and starts.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook {
namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledGameFindsItsContentAndDesktopFiles) {
    Testing::TempDir temp;
    const fs::path prefix = temp.Path() / "prefix";
    const std::string install = Testing::ShellQuote(QB_CMAKE_COMMAND) + " --install " +
                                Testing::ShellQuote(QB_BUILD_DIR) + " --prefix " +
                                Testing::ShellQuote(prefix.string()) + " >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "applications" / "quenbrook.desktop"));
    EXPECT_TRUE(
        fs::is_regular_file(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "quenbrook.png"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "qbtool"));

    // Run from elsewhere, with no --content: the game looks beside its bin folder.
    const fs::path shot = temp.Path() / "frame.png";
    const std::string run = "cd " + Testing::ShellQuote(temp.Path().string()) +
                            " && HOME=" + Testing::ShellQuote(temp.Path().string()) + " " +
                            Testing::ShellQuote((prefix / "bin" / "quenbrook").string()) +
                            " --headless --frames 3 --screenshot " + Testing::ShellQuote(shot.string()) +
                            " >/dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(shot));
}

}  // namespace
}  // namespace Quenbrook
