// Tests of the rules for names that become paths below a directory.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/archive/SafeRelativePath.h"

namespace Quenbrook::Platform {
namespace {

// Feeds names to SafeRelativePathProblem, which answers with an empty string for an accepted name
// and with the reason for a refused one. ResolveUnder joins an accepted name to a base directory
// and throws std::invalid_argument with the same reason otherwise.
TEST(SafeRelativePathTest, AcceptsPlainRelativeNames) {
    for (std::string_view name : {"data", "sound/bgm_001", "ui/title_jpn", "a.b/c-d_e", "日本語/名前"}) {
        EXPECT_EQ(SafeRelativePathProblem(name), "") << name;
    }
}

TEST(SafeRelativePathTest, RefusesNamesThatCouldLeaveTheDirectory) {
    // Two dots are refused wherever they stand, so "a..b" fails although it names no parent
    // directory. The NUL case passes its length, 6, because a plain literal would end at "data".
    const std::pair<std::string, std::string> cases[] = {
        {"", "is empty"},
        {"/etc/passwd", "is absolute"},
        {"../outside", "contains \"..\""},
        {"sound/../../x", "contains \"..\""},
        {"a..b", "contains \"..\""},
        {"sound\\se", "contains a backslash"},
        {std::string("data\0x", 6), "contains a NUL character"},
        {"sound//se", "has an empty part"},
        {"sound/", "has an empty part"},
        {"./data", "has a \".\" part"},
        {"a/./b", "has a \".\" part"},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(SafeRelativePathProblem(name), problem) << QuoteName(name);
    }
}

TEST(SafeRelativePathTest, ResolveNamesTheRefusedNameInItsError) {
    EXPECT_EQ(ResolveUnder("/base", "sound/se", "asset bundle"), std::filesystem::path("/base/sound/se"));
    try {
        ResolveUnder("/base", std::string("x\0y", 3), "asset bundle");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        // The NUL must arrive escaped as \x00, since a raw one would end what() early and hide the
        // reason.
        EXPECT_STREQ(error.what(), "invalid asset bundle name. name=\"x\\x00y\": contains a NUL character");
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
