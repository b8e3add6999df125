// The download of a file list: one transfer at a time, retries on network failures, events per frame.
#include "assets/download/FileDownloader.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "assets/AssetLog.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Quenbrook::Net {
namespace {

// Works through a list by index_, as a small state machine held in state_. BeginFile prepares a
// file and SendAttempt sends for it; OnAnswer then leads to the next file, a wait or the end.
// Outcomes are queued in pending_, and Update hands them to the handlers, so both retries and
// queued events depend on Update being called.
constexpr std::string_view TAG = "download";

// The cast turns an id that no longer yields a downloader into nullptr, and the second test drops
// one that is still found but already destroyed.
FileDownloader* Live(uint64_t id) {
    auto* downloader = dynamic_cast<FileDownloader*>(Platform::Component::FromId(id));
    return downloader && !downloader->IsDestroyed() ? downloader : nullptr;
}

std::string Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

}  // namespace

void FileDownloader::StartDownload(std::vector<DownloadFile> fileList, CompleteHandler onComplete,
                                   ProgressHandler onProgress, ErrorHandler onError) {
    // Advanced before anything is replaced, so that a RaisePending loop whose handler called this
    // stops at its next event.
    ++run_;
    // OnAnswer does not compare run numbers, so the old transfer is let go before files_ and
    // index_ change under it.
    transfer_ = {};
    pending_.clear();
    files_ = std::move(fileList);
    onComplete_ = std::move(onComplete);
    onProgress_ = std::move(onProgress);
    onError_ = std::move(onError);
    index_ = 0;
    Platform::Log::Info("count::" + std::to_string(files_.size()));
    if (files_.empty()) {
        state_ = State::Idle;
        if (onComplete_) {
            onComplete_(this, Platform::EventArgs{});
        }
        return;
    }
    BeginFile();
}

void FileDownloader::BeginFile() {
    const DownloadFile& file = files_[index_];
    Platform::Log::Info("url:" + file.url + " file:" + file.file);
    // Set once per file and not per attempt, so the elapsed time logged at the end includes failed
    // attempts and the waits between them.
    fileStart_ = std::chrono::steady_clock::now();
    attempt_ = 0;
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(file.file).parent_path();
    // create_directories also returns false when the directory already exists, so only the error
    // code tells a failure. A bare name such as "a.bin" has an empty parent and needs no
    // directory.
    if (!parent.empty() && !std::filesystem::create_directories(parent, error) && error) {
        Fail(Platform::LogType::Error, "cannot create directory " + parent.string() + ": " + error.message());
        return;
    }
    SendAttempt();
}

void FileDownloader::SendAttempt() {
    state_ = State::Fetching;
    const DownloadFile& file = files_[index_];
    Platform::HttpRequest request = Platform::HttpRequest::Get(file.url);
    request.toFile = file.file;
    request.expectedSize = file.size;
    // The answer may come between frames; the component is looked up by id, never kept as a pointer.
    transfer_ =
        Platform::HttpClient::Send(std::move(request), [id = Id()](const Platform::HttpResponse& response) {
            if (FileDownloader* self = Live(id)) {
                self->OnAnswer(response);
            }
        });
}

void FileDownloader::OnAnswer(const Platform::HttpResponse& response) {
    const DownloadFile& file = files_[index_];
    switch (response.outcome) {
        case Platform::HttpOutcome::Answered:
            if (response.status == 200) {
                OnFileDone();
                return;
            }
            Fail(Platform::LogType::Warning,
                 "response code=" + std::to_string(response.status) + ", url=" + file.url);
            return;
        case Platform::HttpOutcome::FileError:
            Fail(Platform::LogType::Error, response.error);
            return;
        // A cancelled transfer takes the same path as a network failure and uses up an attempt.
        case Platform::HttpOutcome::NetworkFailure:
        case Platform::HttpOutcome::Cancelled:
            OnNetworkFailure(response);
            return;
    }
}

void FileDownloader::OnFileDone() {
    const DownloadFile& file = files_[index_];
    AssetLog::Info(
        TAG, "url=" + file.url + ",file=" + file.file + ",elapsed time=" + Milliseconds(fileStart_) + "ms");
    Pending done{Raise::Progress, {}, ""};
    done.progress.totalFileCount = static_cast<float>(files_.size());
    // Read before index_ moves on: the first of three files reports 1 of 3.
    done.progress.doneFileCount = static_cast<float>(index_ + 1);
    done.progress.url = file.url;
    done.progress.file = file.file;
    pending_.push_back(std::move(done));
    if (++index_ < files_.size()) {
        BeginFile();
        return;
    }
    // Idle from here on, although the last progress and the completion still wait in pending_ for
    // the next Update.
    state_ = State::Idle;
    pending_.push_back({Raise::Complete, {}, ""});
}

void FileDownloader::OnNetworkFailure(const Platform::HttpResponse& response) {
    const DownloadFile& file = files_[index_];
    // The count is logged before it is raised, so the first failure of a file shows 0.
    AssetLog::Warning(TAG, "retry download. url=" + file.url + ",count=" + std::to_string(attempt_));
    AssetLog::Info(TAG, response.error);
    ++attempt_;
    state_ = State::WaitingToRetry;
    retryAt_ = Platform::Time::unscaledTime + retryWaitTime;
}

// index_ stays on the failed file and nothing moves it further, which leaves the rest of the list
// unfetched.
void FileDownloader::Fail(Platform::LogType type, std::string message) {
    Platform::Log::Write(type, message);
    transfer_ = {};
    state_ = State::Idle;
    pending_.push_back({Raise::Error, {}, std::move(message)});
}

void FileDownloader::Update() {
    if (state_ == State::WaitingToRetry && Platform::Time::unscaledTime >= retryAt_) {
        // With retryCount 3, the third failure makes attempt_ 3 and the download fails here, after
        // one more wait. The limit is read when the wait ends, so a change applies to a file
        // already waiting.
        if (attempt_ < retryCount) {
            SendAttempt();
        } else {
            Fail(Platform::LogType::Error, "retry over. url=" + files_[index_].url);
        }
    }
    // Comes after the retry step, so a failure found there is reported in the same frame.
    RaisePending();
}

void FileDownloader::RaisePending() {
    std::vector<Pending> raising;
    // Handlers run on a separate list: what they cause to be queued goes into pending_ and waits
    // for the next Update, and the loop's vector never changes under it.
    raising.swap(pending_);
    const uint64_t run = run_;
    for (const Pending& event : raising) {
        // A handler may destroy this component or start another download; the rest then belongs to no one.
        if (IsDestroyed() || run_ != run) {
            return;
        }
        if (event.raise == Raise::Progress && onProgress_) {
            onProgress_(this, event.progress);
        } else if (event.raise == Raise::Complete && onComplete_) {
            onComplete_(this, Platform::EventArgs{});
        } else if (event.raise == Raise::Error && onError_) {
            DownloadErrorEventArgs args;
            args.message = event.message;
            onError_(this, args);
        }
    }
}

void FileDownloader::OnDestroy() {
    // Stops a RaisePending loop in progress, just as a new start does.
    ++run_;
    transfer_ = {};
    pending_.clear();
    state_ = State::Idle;
}

}  // namespace Quenbrook::Net
