// The HTTP client: transfers that run while the frame loop goes on, moved along once per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Routine.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace Quenbrook::Platform {

struct HttpTransferState;

// The caller's hold on one transfer. Destroying it (or Cancel) while the transfer runs cancels it, and a
// half-written file is removed. Main thread only.
class HttpTransfer {
  public:
    HttpTransfer() = default;
    explicit HttpTransfer(std::shared_ptr<HttpTransferState> state) : state_(std::move(state)) {}
    HttpTransfer(HttpTransfer&&) noexcept = default;
    HttpTransfer& operator=(HttpTransfer&& other) noexcept;
    ~HttpTransfer();

    bool Valid() const { return bool(state_); }
    bool IsDone() const;
    // Final once IsDone(); before that only the byte counts move.
    const HttpResponse& Response() const;
    int64_t BytesReceived() const;
    int64_t BytesExpected() const;  // -1 while unknown
    void Cancel();
    // `co_await transfer.Finished()` in a routine resumes in the first frame after it ends.
    WaitUntil Finished() const;

  private:
    std::shared_ptr<HttpTransferState> state_;
};

// One process-wide set of transfers over libcurl's multi interface (http, https) and a local reader
// (file://). Nothing here waits: the frame loop calls Poll once per frame and Idle between frames.
class HttpClient {
  public:
    // Runs once the response is final (not for a cancelled transfer), from Poll or Idle, on the main thread.
    using DoneHandler = std::function<void(const HttpResponse& response)>;

    // Starts the transfer at once; its end is told by `onDone` and by the handle.
    static HttpTransfer Send(HttpRequest request, DoneHandler onDone = nullptr);

    // Moves every transfer on as far as it can without waiting and reports those that ended.
    static void Poll();
    // Spends `seconds` between two frames: waits on the transfers' sockets and moves them on as data
    // comes, so a download does not go at one step per frame; sleeps when nothing runs.
    static void Idle(double seconds);

    static size_t ActiveCount();
    // Cancels every transfer and closes the kept connections (end of the run, tests).
    static void Reset();

    // How much of a local file one poll reads per transfer; more waits for the next poll or Idle.
    static inline size_t fileBytesPerPoll = size_t{1} << 20;
};

}  // namespace Quenbrook::Platform
