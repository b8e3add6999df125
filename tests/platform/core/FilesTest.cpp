// Whole-file reads, atomic writes that touch no other file, and moving a file aside without replacing one.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
namespace {

namespace fs = std::filesystem;

// Runs the file helpers in temporary folders and compares the folder's names and contents before
// and after. The list of names is what reveals a leftover temporary file or a replaced neighbour,
// which reading the target alone would miss. Write failures are provoked with real file system
// conditions, and errors are expected as std::runtime_error with the path in the message.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    Testing::TempDir dir;
    const auto path = dir.Path() / "record";
    // The first text is the longer one, so its tail would remain if the second were written over
    // it in place.
    WriteAllTextAtomic(path, "first version, longer");
    WriteAllTextAtomic(path, "second");
    EXPECT_EQ(ReadAllText(path), "second");
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"record"});
}

TEST(FilesTest, FilesNamedLikeATemporaryAreNeverTouched) {
    Testing::TempDir dir;
    const auto path = dir.Path() / "slot";
    // These look like names a temporary for "slot" could take, so a writer that used such a fixed
    // name would overwrite or remove them.
    for (const char* name : {"slot.tmp", "slot.tmp-XXXXXX", "slot.tmp-000000"}) {
        WriteAllTextAtomic(dir.Path() / name, std::string("precious ") + name);
    }
    WriteAllTextAtomic(path, "one");
    WriteAllTextAtomic(path, "two");
    EXPECT_EQ(ReadAllText(path), "two");
    for (const char* name : {"slot.tmp", "slot.tmp-XXXXXX", "slot.tmp-000000"}) {
        EXPECT_EQ(ReadAllText(dir.Path() / name), std::string("precious ") + name);
    }
    // The three lookalikes and "slot" itself, with no temporary left over.
    EXPECT_EQ(Names(dir.Path()).size(), 4u);
}

TEST(FilesTest, FailedWritesKeepTheOldFileLeaveNoTemporaryAndNameThePath) {
    // 256 KiB is well above the 64 KiB limit set below, so the write starts and then fails
    // partway.
    const std::vector<uint8_t> large(256 * 1024, 0x42);
    const struct {
        const char* name;
        const char* target;  // relative to the test folder
        std::string expected;
        bool limitFileSize;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // folder as an argument.
        void (*prepare)(const fs::path& dir);
    } cases[] = {
        // The write stops part of the way: the device is full (here: the file-size limit).
        {"write fails midway", "record", "cannot write", true,
         [](const fs::path& dir) { WriteAllTextAtomic(dir / "record", "old"); }},
        // Everything is written but the rename cannot replace the target.
        {"replace fails", "record", "cannot replace", false,
         [](const fs::path& dir) {
             // A file cannot be renamed over a directory, so the failure comes after the data has
             // been written in full.
             fs::create_directory(dir / "record");
             WriteAllTextAtomic(dir / "record" / "inside", "old");
         }},
        // No temporary can be made at all.
        {"folder missing", "absent/record", "absent", false, [](const fs::path&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        // Runs before the limit is set and before the names are listed, so the old content is
        // written normally and belongs to the expected state.
        c.prepare(dir.Path());
        const std::set<std::string> before = Names(dir.Path());
        try {
            // Lives inside the try block, so it is destroyed before the handler and the checks
            // below run. The optional lets the other cases go without a limit.
            std::optional<Testing::FileSizeLimit> limit;
            if (c.limitFileSize) {
                limit.emplace(64 * 1024);
            }
            WriteAllBytesAtomic(dir.Path() / c.target, large);
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("record"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Names(dir.Path()), before);
        // The missing-folder case has no "record" of either kind, so it takes neither branch and
        // rests on the comparison of names.
        if (fs::is_regular_file(dir.Path() / "record")) {
            EXPECT_EQ(ReadAllText(dir.Path() / "record"), "old");
        } else if (fs::is_directory(dir.Path() / "record")) {
            EXPECT_EQ(ReadAllText(dir.Path() / "record" / "inside"), "old");
        }
    }
}

TEST(FilesTest, ReadingAMissingFileNamesIt) {
    try {
        ReadAllBytes("/nonexistent/quenbrook/file");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/quenbrook/file"), std::string::npos);
    }
}

TEST(FilesTest, MovingAsideNumbersTheNamesAndNeverReplacesAFile) {
    Testing::TempDir dir;
    const auto path = dir.Path() / "gamedata_global";
    // Occupies a number in advance. The first move takes the plain suffix, the second finds ".bad"
    // and ".bad.1" in use and gets ".bad.2", and the third gets ".bad.3".
    WriteAllTextAtomic(dir.Path() / "gamedata_global.bad.1", "kept from before");
    const char* expected[] = {"gamedata_global.bad", "gamedata_global.bad.2", "gamedata_global.bad.3"};
    for (int i = 0; i < 3; ++i) {
        const std::string content = "damaged " + std::to_string(i);
        // Written anew in each round, because the move before it took the file away. The differing
        // content shows that an earlier copy was not replaced.
        WriteAllTextAtomic(path, content);
        const fs::path aside = MoveAsideNumbered(path, ".bad");
        EXPECT_EQ(aside, dir.Path() / expected[i]);
        EXPECT_EQ(ReadAllText(aside), content);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(ReadAllText(dir.Path() / "gamedata_global.bad.1"), "kept from before");
    EXPECT_EQ(Names(dir.Path()).size(), 4u);
    try {
        // The last round left nothing at this path, so the call must throw and name the file
        // instead of returning a path to nothing.
        MoveAsideNumbered(path, ".bad");
        FAIL() << "moved a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Quenbrook::Platform
