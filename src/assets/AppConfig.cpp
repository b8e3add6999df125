// The build's constants, with the addresses and secrets taken from the build settings.
#include "assets/AppConfig.h"

#include <filesystem>

#include "data/BuildSettings.h"
#include "platform/core/Paths.h"

namespace {

using Quenbrook::Platform::Paths;

// Works out the data directories and server addresses on each call from the platform paths and the
// build settings, and caches nothing itself. Both web addresses go through SettingOr, which
// prefers a build setting, and WithSlash, so callers can append a relative path directly.
std::string WithSlash(std::string address) {
    if (address.empty() || address.back() != '/') {
        address += '/';
    }
    return address;
}

// An empty setting counts as a missing one, and the fallback gets its closing slash here too.
std::string SettingOr(const char* key, const std::string& fallback) {
    const auto& other = Quenbrook::BuildSettings::Get().other;
    auto found = other.find(key);
    return WithSlash(found == other.end() || found->second.empty() ? fallback : found->second);
}

std::string FileAddressBesidePackaged(const char* folder) {
    std::filesystem::path packaged = std::filesystem::absolute(Paths::PackagedDataPath()).lexically_normal();
    if (!packaged.has_filename()) {
        packaged = packaged.parent_path();  // "content/packaged/" names the same folder
    }
    return "file://" + (packaged.parent_path() / folder).generic_string();
}

}  // namespace

std::string AppConfig::dataPath() {
    return (Paths::PersistentDataPath() / "gamedata").generic_string();
}

std::string AppConfig::assetBundlePath() {
    return (Paths::PersistentDataPath() / "AssetBundles").generic_string();
}

const std::string& AppConfig::assetBundlePassword() {
    return Quenbrook::BuildSettings::Get().archivePassword;
}

const std::string& AppConfig::assetBundleSalt() {
    return Quenbrook::BuildSettings::Get().archiveSalt;
}

std::string AppConfig::assetBaseUrl() {
    return SettingOr("assetBaseUrl", FileAddressBesidePackaged("server"));
}

std::string AppConfig::webUrl() {
    return SettingOr("webUrl", FileAddressBesidePackaged("web"));
}
