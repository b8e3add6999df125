// Copying the packaged archives into the archive directory: one at a time, or one per frame.
#include <filesystem>

#include "assets/AssetBundleManager.h"
#include "assets/AssetLog.h"
#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace Quenbrook {
namespace {

// Both copies log under the routine's tag: the one-at-a-time copy only stands in for it at start-up.
constexpr std::string_view TAG = "AssetBundleManager::InitializeStreamingAsset";

}  // namespace

AssetBundleManager::PackagedCopy AssetBundleManager::CopyPackagedArchive(const std::string& name,
                                                                         bool isOverride) {
    const std::filesystem::path from =
        Platform::ResolveUnder(Platform::Paths::PackagedDataPath() / "Android", name, "asset bundle");
    const std::filesystem::path to = Platform::ResolveUnder(assetBundlePath, name, "asset bundle");
    if (!isOverride && std::filesystem::exists(to)) {
        return PackagedCopy::Kept;
    }
    if (!std::filesystem::exists(from)) {
        Platform::Log::Warning("packaged archive missing: " + from.string());
        return PackagedCopy::Missing;
    }
    std::filesystem::create_directories(to.parent_path());
    const AssetLog::TimePoint start = AssetLog::Now();
    // Written through a temporary file, so an interrupted copy never leaves half an archive.
    Platform::WriteAllBytesAtomic(to, Platform::ReadAllBytes(from));
    AssetLog::ElapsedTime(TAG, "copy file : from=" + from.generic_string() + ",to=" + to.generic_string(),
                          start);
    return PackagedCopy::Copied;
}

Platform::Routine AssetBundleManager::InitializeStreamingAsset(std::vector<std::string> files,
                                                               std::function<void()> callback,
                                                               bool isOverride) {
    const AssetLog::TimePoint start = AssetLog::Now();
    std::filesystem::create_directories(assetBundlePath);
    AssetLog::ElapsedTime(TAG, "create directory", start);
    for (const std::string& name : files) {
        // The archives listed here are the ones the game cannot start without.
        if (CopyPackagedArchive(name, isOverride) == PackagedCopy::Missing) {
            throw AssetBundleError("not found packaged asset bundle. name=" + name);
        }
        co_await Platform::NextFrame{};
    }
    AssetLog::ElapsedTime(TAG, "", start);
    if (callback) {
        callback();
    }
}

}  // namespace Quenbrook
