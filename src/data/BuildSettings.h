// The build's secret settings (cipher passwords and salts, social API keys), read from a settings file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Quenbrook {

// Defaults are the shipped values. A JSON object in PackagedDataPath()/"settings.json" overrides any of
// them by key; the environment variables QB_ARCHIVE_PASSWORD, QB_ARCHIVE_SALT, QB_SAVE_PASSWORD and
// QB_SAVE_SALT override those four last. Values are secrets: never log, show or store them elsewhere.
struct BuildSettings {
    std::string archivePassword = "qWv!8tRz.pLk-3nHs#e";
    std::string archiveSalt = "Tb7,gu_Pm2oy=Xc5vQ!w";
    std::string savePassword = "Wq4pRt7vKm2sXb9c";
    std::string saveSalt = "Hd3mPq8wZr1nTk6v";
    std::string twitterConsumerKey;
    std::string twitterConsumerSecret;
    std::string facebookAppId;
    std::string identityPoolId = "ap-northeast-1:6f2a9d14-c3b7-4e85-a0f1-93d7b2c6e048";
    // Any other string value of the file, by key, for services added later.
    std::map<std::string, std::string> other;

    // The settings of this process: read on first use, then kept.
    static const BuildSettings& Get();
    // Forgets the kept settings, so the next Get() reads the file and the environment again (tests).
    static void Reload();

    // Defaults, then the file if it exists, then the environment. Throws std::runtime_error naming the
    // file and the key when the file is not a JSON object of strings.
    static BuildSettings Load(const std::filesystem::path& file);
    static std::filesystem::path DefaultFile();
};

}  // namespace Quenbrook
