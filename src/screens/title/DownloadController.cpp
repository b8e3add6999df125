// The download screen's steps.
#include "screens/title/DownloadController.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/AppConfig.h"
#include "assets/Application.h"
#include "assets/AssetBundleManager.h"
#include "assets/download/AssetBundleList.h"
#include "assets/download/AssetDownloadManager.h"
#include "data/UserData.h"
#include "engine/ScriptLine.h"
#include "platform/core/Log.h"
#include "platform/net/FileUrl.h"
#include "screens/title/StartScenes.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Localization;
using Quenbrook::Net::AssetBundleList;
using Quenbrook::Net::AssetDownloadManager;

// Runs the download screen as a chain of callbacks. Initialize checks the network and
// StartDownload fetches the asset list; ConfirmAssetDownload then compares it with the current
// list and either goes straight to OnComplete or asks the player. A yes subscribes OnComplete to
// the shared download manager and starts the archives, while a failure passes through OnError,
// which drops the manager and offers a retry from Initialize. The handlers given to the manager
// are wrapped in Guarded, since it can outlive this controller.
LanguageCode MainLanguage() {
    return static_cast<LanguageCode>(UserData::global.mainLanguage);
}

// A damaged list here counts as none: every archive of the new list is fetched again.
AssetBundleList ListOrEmpty(const std::filesystem::path& file) {
    try {
        return AssetBundleList::ReadFile(file);
    } catch (const std::exception& error) {
        Quenbrook::Platform::Log::Warning(std::string("asset list unreadable, taken as empty : ") +
                                          error.what());
        return AssetBundleList();
    }
}

}  // namespace

// The wrapper holds a weak_ptr to alive_, a member that dies with the controller. Once it has
// expired the call is dropped before the action can touch its captured this. The return type is
// deduced, so this definition must stay above its first use.
template <class F>
auto DownloadController::Guarded(F action) {
    std::weak_ptr<int> alive = alive_;
    return [alive, action](auto&&... args) {
        if (!alive.expired()) {
            action(args...);
        }
    };
}

DownloadController::~DownloadController() {
    // An id of 0 means not subscribed. Exists is asked first so that Instance is not reached when
    // the manager is already gone.
    if (completeSubscription_ != 0 && AssetDownloadManager::Exists()) {
        AssetDownloadManager::Instance().onComplete.Unsubscribe(completeSubscription_);
    }
}

std::string DownloadController::BaseUrl() {
    // The parts are joined as they are, so the configured base address must end in a slash. A
    // version of 1.2 gives an address ending in assets/1.2/android/, to which StartDownload
    // appends the list's file name directly.
    return AppConfig::assetBaseUrl() + "assets/" + std::string(AppConfig::version) + "/android/";
}

void DownloadController::Initialize() {
    // A retry comes through here too, so the gauge and count of the failed attempt are cleared
    // first.
    view->ResetProgress();
    // A file:// server is this machine's own folder: it needs no network.
    const bool overNetwork = !Quenbrook::Platform::IsFileUrl(BaseUrl());
    if (overNetwork && Quenbrook::Application::internetReachability() ==
                           Quenbrook::Platform::NetworkReachability::NotReachable) {
        ShowErrorWithRetry(ID_NONETWORK);
        return;
    }
    StartDownload();
}

void DownloadController::StartDownload() {
    const std::string baseUrl = BaseUrl();
    // The first handler leads to the question, not to the next screen; OnComplete is subscribed
    // only after the player's yes.
    AssetDownloadManager::StartDownload(
        baseUrl + AssetDownloadManager::CURRENT_LIST_FILE, baseUrl,
        Quenbrook::AssetBundleManager::assetBundlePath,
        Guarded([this](void* sender, const Quenbrook::Platform::EventArgs& args) {
            ConfirmAssetDownload(sender, args);
        }),
        Guarded([this](void* sender, const Quenbrook::Net::DownloadProgressEventArgs& e) {
            view->OnProgress(sender, e);
        }),
        Guarded(
            [this](void* sender, const Quenbrook::Net::DownloadErrorEventArgs& e) { OnError(sender, e); }),
        false);
}

int64_t DownloadController::DownloadSize(const AssetBundleList& current, const AssetBundleList& next,
                                         const std::string& dataPath) {
    // The choice of archives is left to ItemsToFetch and only their listed sizes are added. The
    // sum is 64 bits wide because a 32-bit int would overflow at 2 GiB.
    int64_t total = 0;
    for (const Quenbrook::Net::AssetBundleItem& item :
         AssetDownloadManager::ItemsToFetch(current, next, false, dataPath)) {
        total += item.size;
    }
    return total;
}

std::string DownloadController::ConfirmText(LanguageCode lang, int64_t bytes) {
    // 131072 bytes are 0.125 MB, or 12.5 hundredths, which rounds to 12 and prints 0.12; 393216
    // bytes are 37.5 hundredths, which rounds to 38 and prints 0.38. A download of 5000 bytes
    // prints 0.00.
    const double mb = double(bytes) / 1024 / 1024;
    // The rounding mode is shared by all floating-point work of the thread, so the caller's mode
    // is put back right after the one call that needs this one.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // nearbyint rounds a half to the even neighbour
    const double hundredths = std::nearbyint(mb * 100);
    std::fesetround(previous);
    char number[64];
    std::snprintf(number, sizeof number, "%.2f", hundredths / 100);
    return Localization::GetText(ID_CONFIRM, lang) + "\n" +
           Quenbrook::NovelEngine::Format("{0} {1}MB", {Localization::GetText(ID_SIZE, lang), number});
}

void DownloadController::ConfirmAssetDownload(void* sender, const Quenbrook::Platform::EventArgs& args) {
    (void)sender;
    (void)args;
    const std::filesystem::path dataPath = Quenbrook::AssetBundleManager::assetBundlePath;
    const AssetBundleList current = ListOrEmpty(dataPath / AssetDownloadManager::CURRENT_LIST_FILE);
    const AssetBundleList next = ListOrEmpty(dataPath / AssetDownloadManager::TEMP_LIST_FILE);
    const int64_t bytes = DownloadSize(current, next, dataPath.string());
    // Nothing to fetch takes the same way out as a finished download, without a question.
    if (bytes <= 0) {
        OnComplete(nullptr, {});
        return;
    }
    using Quenbrook::LocalizeText;
    const LanguageCode lang = MainLanguage();
    dialog_.ShowTexts(ConfirmText(lang, bytes), "",
                      {{Localization::GetText(LocalizeText::ID_NO, lang),
                        [this] { leaving_ = StartScenes::Load(StartScenes::TITLE, dialog_); }},
                       {Localization::GetText(LocalizeText::ID_YES, lang), [this] {
                            AssetDownloadManager& manager = AssetDownloadManager::Instance();
                            // A second subscription would call OnComplete twice, so an existing
                            // one is kept. OnError sets the id back to 0, which lets a retry
                            // subscribe to its new manager.
                            if (completeSubscription_ == 0) {
                                completeSubscription_ = manager.onComplete.Subscribe(
                                    Guarded([this](void* raiser, const Quenbrook::Platform::EventArgs& done) {
                                        OnComplete(raiser, done);
                                    }));
                            }
                            manager.StartAssetDownload();
                        }}});
}

void DownloadController::OnComplete(void* sender, const Quenbrook::Platform::EventArgs& e) {
    (void)sender;
    (void)e;
    // leaving_ takes the result of Load, so once a change of scene is under way a late end of the
    // download cannot start another.
    if (leaving_) {
        return;
    }
    std::string next = StartScenes::HOME;
    if (!Quenbrook::SceneManager::toScene.empty()) {
        // The target serves once: it is copied, then cleared, so a later visit goes home unless it
        // is set again.
        next = Quenbrook::SceneManager::toScene;
        Quenbrook::SceneManager::toScene.clear();
    }
    leaving_ = StartScenes::Load(next, dialog_);
}

void DownloadController::OnError(void* sender, const Quenbrook::Net::DownloadErrorEventArgs& e) {
    (void)sender;
    Quenbrook::Platform::Log::Error("download failed : " + e.message);
    // The subscription is cancelled while its manager still exists, and the id is cleared with it.
    // A leftover id would make the next yes skip subscribing, and the finished download would not
    // lead on to the next screen.
    if (completeSubscription_ != 0 && AssetDownloadManager::Exists()) {
        AssetDownloadManager::Instance().onComplete.Unsubscribe(completeSubscription_);
    }
    completeSubscription_ = 0;
    AssetDownloadManager::Destroy();
    ShowErrorWithRetry(ID_ERROR);
}

void DownloadController::ShowErrorWithRetry(const char* messageKey) {
    dialog_.ShowKeys(messageKey, Quenbrook::LocalizeText::ID_ERROR,
                     {{Quenbrook::LocalizeText::ID_RETRY, [this] { Initialize(); }}});
}
