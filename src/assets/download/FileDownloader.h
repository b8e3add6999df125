// Fetches a list of addresses into files, strictly one after another, retrying what the network drops.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/download/DownloadEventArgs.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/object/Component.h"

namespace Quenbrook::Net {

// One file to fetch: its address, its local path and, when known, its size in bytes.
struct DownloadFile {
    std::string url;
    std::string file;
    std::optional<int64_t> size;  // a body of another length counts as a network failure
};

// A component: the download runs while its object lives and stops (removing a half-written file) when
// it is destroyed. Each file goes to a temporary file beside its path and replaces it only when its whole
// body has arrived, so a failure never damages the file that was there. The next file starts the moment one
// ends, also between frames; the events are raised in the frame's update, in order. Main thread only.
class FileDownloader : public Platform::Component {
  public:
    static inline int retryCount = 3;          // attempts per file, the first included
    static inline float retryWaitTime = 1.0f;  // real seconds between attempts

    using CompleteHandler = Platform::Event<>::Handler;
    using ProgressHandler = Platform::Event<DownloadProgressEventArgs>::Handler;
    using ErrorHandler = Platform::Event<DownloadErrorEventArgs>::Handler;

    // Fetches `fileList` in order. After each file `onProgress` (when set); after the last `onComplete` (an
    // empty list completes at once, inside this call). A status other than 200 fails at once; a network
    // failure is retried up to `retryCount` attempts, `retryWaitTime` apart; either failure raises `onError`
    // once and leaves the rest unfetched. Starting again drops the download in progress without raising its
    // events.
    void StartDownload(std::vector<DownloadFile> fileList, CompleteHandler onComplete,
                       ProgressHandler onProgress, ErrorHandler onError);
    bool IsRunning() const { return state_ != State::Idle; }

    void Update() override;
    void OnDestroy() override;

  private:
    enum class State { Idle, Fetching, WaitingToRetry };
    enum class Raise { Progress, Complete, Error };
    struct Pending {
        Raise raise;
        DownloadProgressEventArgs progress;
        std::string message;
    };

    void BeginFile();
    void SendAttempt();
    void OnAnswer(const Platform::HttpResponse& response);
    void OnFileDone();
    void OnNetworkFailure(const Platform::HttpResponse& response);
    // Logs `message` as `type` and ends the download with the error event.
    void Fail(Platform::LogType type, std::string message);
    void RaisePending();

    std::vector<DownloadFile> files_;
    CompleteHandler onComplete_;
    ProgressHandler onProgress_;
    ErrorHandler onError_;
    State state_ = State::Idle;
    size_t index_ = 0;
    int attempt_ = 0;
    double retryAt_ = 0;
    std::chrono::steady_clock::time_point fileStart_;
    uint64_t run_ = 0;  // which StartDownload the pending events belong to
    Platform::HttpTransfer transfer_;
    std::vector<Pending> pending_;
};

}  // namespace Quenbrook::Net
