// The two phases of the asset download and the swap of the lists at the end.
#include "assets/download/AssetDownloadManager.h"

#include <cstdio>
#include <exception>
#include <random>
#include <system_error>

#include "platform/archive/SafeRelativePath.h"
#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/net/UrlEncoding.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"

namespace Quenbrook::Net {
namespace {

// Downloads archives in two phases that the caller links. StartDownload stores the settings and
// fetches the new list to the temporary file, and OnListFetched checks it and calls the caller's
// handler. StartAssetDownload then compares both lists on disk, fetches what differs, and
// CompleteDownload renames the temporary list over the current one. The singleton is remembered by
// id, with 0 for none, and the downloader's callbacks look it up again through Live.
uint64_t instanceId = 0;

// Looking up by id instead of keeping a pointer means a callback that arrives after the manager is
// gone gets null and does nothing. The IsDestroyed test covers an object that can still be found
// but is already marked for destruction.
AssetDownloadManager* Live(uint64_t id) {
    auto* manager = dynamic_cast<AssetDownloadManager*>(Platform::Component::FromId(id));
    return manager && !manager->IsDestroyed() ? manager : nullptr;
}

// Hands the downloader's failure on as the manager's error event.
FileDownloader::ErrorHandler ErrorRelay(uint64_t id) {
    return [id](void*, const DownloadErrorEventArgs& args) {
        if (AssetDownloadManager* manager = Live(id)) {
            manager->onError.Invoke(manager, args);
        }
    };
}

// A random number from 0 to 1 as a decimal, such as "0.548814".
std::string RandomQueryValue() {
    // Seeded once and kept, so later calls continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    char text[16];
    std::snprintf(text, sizeof text, "%.6f", std::uniform_real_distribution<double>(0.0, 1.0)(generator));
    return text;
}

// The archive's path under `dataPath`. A list names paths, so a name that leaves the folder or takes the
// place of a list file is refused with the name in the error.
std::filesystem::path ArchivePath(const std::string& dataPath, const std::string& name,
                                  std::string_view list) {
    // The helper answers with a description of what is wrong, and an empty text means the name can
    // be used.
    const std::string problem = Platform::SafeRelativePathProblem(name);
    if (!problem.empty()) {
        throw ScriptDataException("asset list " + std::string(list) + ": invalid asset bundle name. name=" +
                                  Platform::QuoteName(name) + ": " + problem);
    }
    // An archive stored under either name would overwrite a list that the comparison and the final
    // rename depend on.
    if (name == AssetDownloadManager::CURRENT_LIST_FILE || name == AssetDownloadManager::TEMP_LIST_FILE) {
        throw ScriptDataException("asset list " + std::string(list) + ": invalid asset bundle name. name=" +
                                  Platform::QuoteName(name) + ": is the name of a list file");
    }
    return std::filesystem::path(dataPath) / name;
}

// Whether the file of an installed archive is there at its listed size. A name that is no safe path is not
// looked at (and counts as whole): the download refuses it with its own error.
bool InstalledWhole(const std::string& dataPath, const AssetBundleItem& item) {
    if (!Platform::SafeRelativePathProblem(item.name).empty()) {
        return true;
    }
    // With an error code, a missing file does not throw; it counts as not whole and is fetched
    // again.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(std::filesystem::path(dataPath) / item.name, error);
    return !error && size == static_cast<uintmax_t>(item.size);
}

}  // namespace

AssetDownloadManager& AssetDownloadManager::Instance() {
    if (AssetDownloadManager* live = Live(instanceId)) {
        return *live;
    }
    Platform::GameObject* object = Platform::GameObject::Create("AssetDownloadManager(singleton)");
    // Without this a scene change in the middle of a download would take the manager and its
    // downloader along.
    Platform::SceneLoader::DontDestroyOnLoad(object);
    AssetDownloadManager& manager = object->AddComponent<AssetDownloadManager>();
    instanceId = manager.Id();
    return manager;
}

bool AssetDownloadManager::Exists() {
    return Live(instanceId) != nullptr;
}

void AssetDownloadManager::Destroy() {
    if (AssetDownloadManager* live = Live(instanceId)) {
        Platform::GameObject::Destroy(&live->gameObject());
    }
    // Cleared at once, although the object only goes at the end of the frame, so Exists() turns
    // false and the next Instance() creates a fresh manager.
    instanceId = 0;
}

void AssetDownloadManager::StartDownload(const std::string& listUrl, const std::string& baseUrl,
                                         const std::string& dataPath, CompleteHandler onComplete,
                                         ProgressHandler onProgress, ErrorHandler onError, bool force) {
    AssetDownloadManager& self = Instance();
    self.baseUrl = baseUrl;
    self.dataPath = dataPath;
    self.force = force;
    self.listUrl_ = listUrl;
    // The ids of the previous call's handlers are dropped before new ones are stored; otherwise a
    // second call would leave both sets subscribed and each event would be reported twice. An id
    // of 0 records that no handler was given.
    self.onProgress.Unsubscribe(self.progressHandlerId_);
    self.onError.Unsubscribe(self.errorHandlerId_);
    self.progressHandlerId_ = onProgress ? self.onProgress.Subscribe(std::move(onProgress)) : 0;
    self.errorHandlerId_ = onError ? self.onError.Subscribe(std::move(onError)) : 0;

    const uint64_t id = self.Id();
    // The list's size is not known beforehand, so none is given, and no progress handler is
    // passed: onProgress reports archives only. `onComplete` travels inside the callback and is
    // not subscribed to the event of the same name, which is raised after phase 2.
    self.Downloader().StartDownload(
        {{listUrl + "?v=" + RandomQueryValue(), self.tempListFile().generic_string(), std::nullopt}},
        [id, onListComplete = std::move(onComplete)](void*, const Platform::EventArgs&) {
            if (AssetDownloadManager* manager = Live(id)) {
                manager->OnListFetched(onListComplete);
            }
        },
        nullptr, ErrorRelay(id));
}

// Reads the list back from disk and checks it before the caller hears of it. Phase 2 does not
// start by itself: the caller's handler has to start it, for instance by calling
// StartAssetDownload.
void AssetDownloadManager::OnListFetched(const CompleteHandler& onListComplete) {
    try {
        const AssetBundleList list = AssetBundleList::Parse(Platform::ReadAllText(tempListFile()), listUrl_);
        for (const std::string& name : list.Keys()) {
            // Called only for its exception; the path is not needed yet. One bad name thus rejects
            // the whole list before any archive is requested.
            ArchivePath(dataPath, name, listUrl_);
        }
    } catch (const std::exception& e) {
        std::error_code ignored;
        std::filesystem::remove(tempListFile(),
                                ignored);  // nobody is to compare against a list that is not one
        RaiseError(e.what());
        return;
    }
    if (onListComplete) {
        onListComplete(this, Platform::EventArgs{});
    }
}

// Takes its input from the two list files and the stored settings, so StartDownload has to have
// finished its phase first. A missing current list reads as empty, which makes every archive of
// the new list count as new.
void AssetDownloadManager::StartAssetDownload(void* /*target*/, const Platform::EventArgs& /*args*/) {
    std::vector<DownloadFile> files;
    try {
        const AssetBundleList current = GetAssetBundleList(CURRENT_LIST_FILE);
        const AssetBundleList next = GetAssetBundleList(TEMP_LIST_FILE);
        for (const AssetBundleItem& item : ItemsToFetch(current, next, force, dataPath)) {
            const std::filesystem::path path =
                ArchivePath(dataPath, item.name, tempListFile().generic_string());
            // The hash in the query changes the address whenever the archive changes, so a cache
            // that goes by address cannot answer with the old contents. The listed size goes along
            // with the target path.
            files.push_back({baseUrl + Platform::PercentEncode(item.name, "/") +
                                 "?v=" + Platform::PercentEncode(item.hash),
                             path.generic_string(), item.size});
        }
    } catch (const std::exception& e) {
        // All entries are prepared before the downloader starts, so an error here means that no
        // archive was requested.
        RaiseError(e.what());
        return;
    }
    const uint64_t id = Id();
    Downloader().StartDownload(
        std::move(files),
        [id](void* target, const Platform::EventArgs& args) {
            if (AssetDownloadManager* manager = Live(id)) {
                manager->CompleteDownload(target, args);
            }
        },
        [id](void*, const DownloadProgressEventArgs& args) {
            if (AssetDownloadManager* manager = Live(id)) {
                manager->onProgress.Invoke(manager, args);
            }
        },
        ErrorRelay(id));
}

void AssetDownloadManager::CompleteDownload(void* /*target*/, const Platform::EventArgs& /*args*/) {
    // One rename replaces the list, so there is never a moment without a current list.
    std::error_code error;
    // This must come after the last archive is written. If the download stops earlier, the old
    // list stays in force and the next comparison still sees the old hashes, so the changed
    // archives are chosen again.
    std::filesystem::rename(tempListFile(), currentListFile(), error);
    if (error) {
        RaiseError("cannot replace " + currentListFile().generic_string() + ": " + error.message());
        return;
    }
    // Raised after the rename, so subscribers who read the current list find the new one.
    onComplete.Invoke(this);
}

std::vector<AssetBundleItem> AssetDownloadManager::ItemsToFetch(const AssetBundleList& current,
                                                                const AssetBundleList& next, bool force,
                                                                const std::string& dataPath) {
    std::vector<AssetBundleItem> items;
    // Only the new list is walked: archives that appear in the current list alone are neither
    // returned nor deleted.
    for (const auto& [name, item] : next.assetBundleList) {
        const auto installed = current.assetBundleList.find(name);
        // With a:1, b:1 installed and a:1, b:2, c:1 in the new list, b and c are fetched, and a
        // only if its file is missing or has the wrong size. The order of the tests matters:
        // `installed` may be looked through only once it is known not to be the end.
        if (force || installed == current.assetBundleList.end() || installed->second.hash != item.hash ||
            (!dataPath.empty() && !InstalledWhole(dataPath, installed->second))) {
            items.push_back(item);
        }
    }
    return items;
}

void AssetDownloadManager::Delete(const std::string& dataPath) {
    std::error_code error;
    // Also false for a missing path, where the iterator below would throw.
    if (!std::filesystem::is_directory(dataPath, error)) {
        return;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataPath)) {
        // This takes the list files as well, so the next download starts from an empty current
        // list and fetches everything.
        std::filesystem::remove_all(entry.path());
    }
}

AssetBundleList AssetDownloadManager::GetAssetBundleList(const std::string& fileName) const {
    return AssetBundleList::ReadFile(std::filesystem::path(dataPath) / fileName);
}

std::filesystem::path AssetDownloadManager::tempListFile() const {
    return std::filesystem::path(dataPath) / TEMP_LIST_FILE;
}

std::filesystem::path AssetDownloadManager::currentListFile() const {
    return std::filesystem::path(dataPath) / CURRENT_LIST_FILE;
}

// Both phases use the same downloader, which is added on first need. It sits on the manager's own
// object and so is destroyed together with it.
FileDownloader& AssetDownloadManager::Downloader() {
    if (auto* downloader = gameObject().GetComponent<FileDownloader>()) {
        return *downloader;
    }
    return gameObject().AddComponent<FileDownloader>();
}

void AssetDownloadManager::RaiseError(const std::string& message) {
    // Logged here for the manager's own failures; those of the downloader go through ErrorRelay,
    // which passes their arguments on unchanged.
    Platform::Log::Error(message);
    DownloadErrorEventArgs args;
    args.message = message;
    onError.Invoke(this, args);
}

}  // namespace Quenbrook::Net
