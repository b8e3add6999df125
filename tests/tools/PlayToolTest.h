// The common ground of the "qbtool play" tests: a temporary folder with a tables folder, and files written
// into it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/TempDir.h"
#include "tools/QbToolRunner.h"

namespace Quenbrook::Testing {

class PlayToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(QbToolPath())) << "build the qbtool target first";
        std::filesystem::create_directories(temp.Path() / "tables");
    }
    // Writes `text` to `name` inside the temporary folder.
    void Write(const std::string& name, const std::string& text) {
        Platform::WriteAllBytesAtomic(temp.Path() / name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempDir temp;
};

}  // namespace Quenbrook::Testing
