// The build's constants: version, data directories, server and web addresses, archive cipher settings.
#pragma once

#include <string>
#include <string_view>

class AppConfig {
  public:
    // The application version: shown on the title screen and part of the download path.
    static constexpr std::string_view version = "1.0.7";
    static constexpr std::string_view releaseBundleId = "com.quenbrook.novel";
    static constexpr std::string_view developBundleId = "com.quenbrook.novel.dev";

    // The persistent data directory joined with "gamedata": the save files.
    static std::string dataPath();
    // The persistent data directory joined with "AssetBundles": every archive and the asset lists.
    static std::string assetBundlePath();

    // The archive cipher settings (the build settings' "archivePassword" and "archiveSalt"). Secrets:
    // never log or show them.
    static const std::string& assetBundlePassword();
    static const std::string& assetBundleSalt();

    // Base address of the asset server, ending in a slash: the build setting "assetBaseUrl", else the
    // "server" folder beside the packaged data as a file:// address (the build writes it there).
    static std::string assetBaseUrl();
    // Base address of the web pages (terms, help, notices), ending in a slash: the build setting
    // "webUrl", else the "web" folder beside the packaged data as a file:// address.
    static std::string webUrl();
};
