// The asset download: fetch the server's list, then every archive that is new or changed, then swap the
// lists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/download/AssetBundleList.h"
#include "assets/download/DownloadEventArgs.h"
#include "assets/download/FileDownloader.h"
#include "platform/core/Event.h"
#include "platform/object/Component.h"

namespace Quenbrook::Net {

// A component singleton on its own object that survives scene loads; its FileDownloader sits beside it and
// goes with it. The current list ("asset_list.json" in the data path) changes only when every archive of
// the new list ("temp_list.json") is on disk. Main thread only.
class AssetDownloadManager : public Platform::Component {
  public:
    static constexpr const char* CURRENT_LIST_FILE = "asset_list.json";
    static constexpr const char* TEMP_LIST_FILE = "temp_list.json";

    using CompleteHandler = FileDownloader::CompleteHandler;
    using ProgressHandler = FileDownloader::ProgressHandler;
    using ErrorHandler = FileDownloader::ErrorHandler;

    // The live instance, created on an object "AssetDownloadManager(singleton)" when there is none.
    static AssetDownloadManager& Instance();
    static bool Exists();
    // Destroys the instance's object (at the end of the frame); a download in progress stops at once.
    static void Destroy();

    // Phase 1: fetches the list at `listUrl` (with "?v=" and a random number, so no cache answers) into
    // TEMP_LIST_FILE and checks it; then calls `onComplete`, or raises onError when the list cannot be
    // fetched or is not a valid list. Keeps `baseUrl`, `dataPath`, `force` and the two other handlers for
    // phase 2 (they replace the handlers of an earlier call).
    static void StartDownload(const std::string& listUrl, const std::string& baseUrl,
                              const std::string& dataPath, CompleteHandler onComplete,
                              ProgressHandler onProgress, ErrorHandler onError, bool force);
    // Phase 2: fetches the archives ItemsToFetch gives (checked against the files in `dataPath`), in name
    // order, from baseUrl + name + "?v=" + hash; then replaces the current list and raises onComplete.
    // Arguments of an event handler; they are not used.
    void StartAssetDownload(void* target = nullptr, const Platform::EventArgs& args = {});

    // The items of `next` to fetch, in name order: those `current` lacks or lists with another hash, all of
    // them with `force`, and, when `dataPath` is given, those whose file there is missing or not of the size
    // `current` lists (an archive lost in a crash soon after its list was written is fetched again).
    static std::vector<AssetBundleItem> ItemsToFetch(const AssetBundleList& current,
                                                     const AssetBundleList& next, bool force,
                                                     const std::string& dataPath = "");
    // Removes everything below `dataPath` (files and folders), keeping the folder; nothing when it is
    // missing.
    static void Delete(const std::string& dataPath);

    Platform::Event<DownloadProgressEventArgs> onProgress;  // after each archive is written
    Platform::Event<> onComplete;                           // every archive written, the list replaced
    Platform::Event<DownloadErrorEventArgs> onError;        // a list or archive failed for good

    std::string baseUrl;   // the version's folder on the server, ending in a slash
    std::string dataPath;  // the local archive directory
    bool force = false;    // fetch every archive of the list whatever the hashes

  private:
    AssetBundleList GetAssetBundleList(const std::string& fileName) const;
    std::filesystem::path tempListFile() const;
    std::filesystem::path currentListFile() const;
    FileDownloader& Downloader();
    void OnListFetched(const CompleteHandler& onListComplete);
    void CompleteDownload(void* target, const Platform::EventArgs& args);
    void RaiseError(const std::string& message);

    std::string listUrl_;
    int progressHandlerId_ = 0;
    int errorHandlerId_ = 0;
};

}  // namespace Quenbrook::Net
