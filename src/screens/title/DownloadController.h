// The download screen: checks the network, fetches the server's asset list, asks before fetching the
// archives that are new, changed or missing here (with their size), shows the progress and goes on to the
// screen that sent the player here, or home. No network and a failed download are told with a retry that
// starts over from the network check; declining the download returns to the title.
#pragma once

#include <memory>
#include <string>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "assets/download/DownloadEventArgs.h"
#include "screens/ScreenDialog.h"
#include "screens/title/DownloadView.h"

namespace Quenbrook::Net {
class AssetBundleList;
}

class DownloadController : public Quenbrook::ControllerBase<Quenbrook::NullModel, DownloadView> {
  public:
    static constexpr const char* ID_ERROR = "0006-0001";
    static constexpr const char* ID_NONETWORK = "0006-0002";
    static constexpr const char* ID_CONFIRM = "0006-0003";
    static constexpr const char* ID_SIZE = "0006-0004";

    ~DownloadController() override;

    // Without a network (for an asset server reached over it): the no-network dialog; else StartDownload.
    void Initialize() override;
    // Fetches the asset list of this version from the asset server.
    void StartDownload();
    // The list has arrived: nothing to fetch goes on at once, else the player is asked.
    void ConfirmAssetDownload(void* sender, const Quenbrook::Platform::EventArgs& args);
    // Goes on to the scene manager's toScene (clearing it), or home.
    void OnComplete(void* sender, const Quenbrook::Platform::EventArgs& e);
    // Lets the download go and tells the player, with a retry.
    void OnError(void* sender, const Quenbrook::Net::DownloadErrorEventArgs& e);

    // The version's folder on the asset server: the base address + "assets/" + version + "/android/".
    static std::string BaseUrl();
    // Bytes of the archives the download would fetch: those `next` lists that `current` lacks or lists with
    // another hash, and those whose file in `dataPath` is missing or of another size than listed.
    static int64_t DownloadSize(const Quenbrook::Net::AssetBundleList& current,
                                const Quenbrook::Net::AssetBundleList& next, const std::string& dataPath);
    // The question's text: the confirmation, a new line, the size label and the size in MB (MiB) with two
    // decimals, a half rounded to even.
    static std::string ConfirmText(Quenbrook::LanguageCode lang, int64_t bytes);

    const ScreenDialog& Dialog() const { return dialog_; }

  private:
    void ShowErrorWithRetry(const char* messageKey);
    // Runs `action` only while this controller lives (download events come from another object).
    template <class F>
    auto Guarded(F action);

    ScreenDialog dialog_{ScreenDialog::Look::PlainTinted};
    int completeSubscription_ = 0;
    bool leaving_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
