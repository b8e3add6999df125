// The routine that copies the packaged archives into the archive directory, one per frame.
#include <filesystem>

#include "assets/AssetBundleManager.h"
#include "assets/AssetLog.h"
#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace Quenbrook {
namespace {

constexpr std::string_view TAG = "AssetBundleManager::InitializeStreamingAsset";

void CopyOne(const std::string& name, bool isOverride) {
    const std::filesystem::path from =
        Platform::ResolveUnder(Platform::Paths::PackagedDataPath() / "Android", name, "asset bundle");
    const std::filesystem::path to =
        Platform::ResolveUnder(AssetBundleManager::assetBundlePath, name, "asset bundle");
    if (name.find('/') != std::string::npos) {
        std::filesystem::create_directories(to.parent_path());
    }
    if (!isOverride && std::filesystem::exists(to)) {
        return;
    }
    const AssetLog::TimePoint start = AssetLog::Now();
    // Written through a temporary file, so an interrupted copy never leaves half an archive.
    Platform::WriteAllBytesAtomic(to, Platform::ReadAllBytes(from));
    AssetLog::Elapsed(TAG, "copy file : from=" + from.generic_string() + ",to=" + to.generic_string(), start);
}

}  // namespace

Platform::Routine AssetBundleManager::InitializeStreamingAsset(std::vector<std::string> files,
                                                               std::function<void()> callback,
                                                               bool isOverride) {
    const AssetLog::TimePoint start = AssetLog::Now();
    std::filesystem::create_directories(assetBundlePath);
    AssetLog::Elapsed(TAG, "create directory", start);
    for (const std::string& name : files) {
        CopyOne(name, isOverride);
        co_await Platform::NextFrame{};
    }
    AssetLog::Elapsed(TAG, "", start);
    if (callback) {
        callback();
    }
}

}  // namespace Quenbrook
