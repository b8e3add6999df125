// Copying the packaged archives frame by frame.
#include "screens/title/PackagedCopyRoutine.h"

#include <chrono>
#include <exception>
#include <filesystem>

#include "assets/AssetBundleManager.h"
#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace PackagedCopyRoutine {

// Brings the archive directory in line with the package while the screen keeps drawing. Run takes
// the names in order, skips those that SameAsPackaged finds unchanged, copies the others and gives
// the frame back when its time is used up. A failed copy ends the run through the callback.
bool SameAsPackaged(const std::string& name) {
    using namespace Quenbrook;
    const std::filesystem::path from =
        Platform::ResolveUnder(Platform::Paths::PackagedDataPath() / "Android", name, "asset bundle");
    const std::filesystem::path to =
        Platform::ResolveUnder(AssetBundleManager::assetBundlePath, name, "asset bundle");
    std::error_code error;
    const auto fromSize = std::filesystem::file_size(from, error);
    // The error code keeps a missing file from throwing: the answer is false, and the copy that
    // follows finds out whether the package has the archive.
    if (error) {
        return false;
    }
    const auto toSize = std::filesystem::file_size(to, error);
    if (error || toSize != fromSize) {
        return false;
    }
    // Both files are read whole, so this comes only after the sizes matched.
    return Platform::ReadAllBytes(from) == Platform::ReadAllBytes(to);
}

// The names and the callback are taken by value, as the routine's own copies must last across the
// frames it waits.
Quenbrook::Platform::Routine Run(
    std::vector<std::string> names, double budgetSeconds,
    std::function<void(const std::string& failed, const std::string& reason)> done) {
    using Quenbrook::AssetBundleManager;
    using Clock = std::chrono::steady_clock;
    std::filesystem::create_directories(AssetBundleManager::assetBundlePath);
    auto frameStart = Clock::now();
    for (const std::string& name : names) {
        std::string failure;
        try {
            if (!SameAsPackaged(name) && AssetBundleManager::CopyPackagedArchive(name, true) ==
                                             AssetBundleManager::PackagedCopy::Missing) {
                failure = "not found packaged asset bundle. name=" + name;
            }
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The callback runs outside the try block, so an exception from it is not taken for a
        // failed copy.
        if (!failure.empty()) {
            done(name, failure);
            co_return;
        }
        // The time is checked only between archives: with a budget of 0.008 s, one that takes
        // 0.020 s is still finished before the wait. Comparing unchanged archives counts too.
        if (std::chrono::duration<double>(Clock::now() - frameStart).count() >= budgetSeconds) {
            co_await Quenbrook::Platform::NextFrame{};
            frameStart = Clock::now();
        }
    }
    done("", "");
}

}  // namespace PackagedCopyRoutine
