// Tests that the packaged archive list is complete and the same as the one the build packs.
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "assets/PackagedArchives.h"
#include "platform/archive/SafeRelativePath.h"

namespace Quenbrook {
namespace {

TEST(PackagedArchivesTest, EightyOneDistinctSafeNamesStartingWithData) {
    const std::vector<std::string>& names = PackagedArchiveNames();
    EXPECT_EQ(names.size(), 81u);
    // A set drops repeated names, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.front(), "data");
    EXPECT_EQ(names.back(), "transition");
    for (const std::string& name : names) {
        // An empty string means that the path has no problem; otherwise it holds the reason.
        EXPECT_EQ(Platform::SafeRelativePathProblem(name), "") << name;
    }
}

TEST(PackagedArchivesTest, TheBuildPacksTheSameListInTheSameOrder) {
    std::ifstream file(std::string(QB_SOURCE_DIR) + "/content/packaged.txt");
    ASSERT_TRUE(file) << "content/packaged.txt";
    std::vector<std::string> listed;
    for (std::string line; std::getline(file, line);) {
        // Blank lines and lines that start with "#" are not names.
        if (!line.empty() && line[0] != '#') {
            listed.push_back(line);
        }
    }
    // Comparing vectors also compares the order, so a moved line fails as surely as a missing one.
    EXPECT_EQ(listed, PackagedArchiveNames());
}

}  // namespace
}  // namespace Quenbrook
