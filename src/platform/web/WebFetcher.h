// The web view's requests: GETs through the game's HTTP client, answered to the view from its own Poll.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace Quenbrook::Platform {

struct WebResponse {
    std::string url;           // as asked for
    std::string effectiveUrl;  // after redirects; the address asked for when there were none
    long status = 0;           // HTTP status; 0 for failures before an answer
    std::string body;
    std::string error;  // empty on success; otherwise what went wrong, in English

    bool Ok() const { return error.empty(); }
};

// Requests run while the frame loop runs: Fetch only starts them, Poll moves the client on without
// waiting and completes the finished requests. Handlers are called from Poll only, never from Fetch.
class WebFetcher {
  public:
    using Handler = std::function<void(const WebResponse& response)>;

    // A transfer that moves no byte for this long fails, however long it has run before.
    static constexpr double STALL_TIMEOUT_SECONDS = 30;
    static constexpr double CONNECT_TIMEOUT_SECONDS = 10;

    WebFetcher() = default;
    ~WebFetcher() { CancelAll(); }
    WebFetcher(const WebFetcher&) = delete;
    WebFetcher& operator=(const WebFetcher&) = delete;

    // Starts a GET of `url` (http, https or file); returns an id for Cancel. An answer with an HTTP
    // status of 400 or more counts as a failure.
    int Fetch(const std::string& url, Handler done);
    // Drops a request; its handler is never called.
    void Cancel(int id);
    void CancelAll();
    // Moves the transfers on and calls the handlers of those that ended, in the order they were asked for.
    // Handlers may fetch or cancel, but must not destroy the fetcher.
    void Poll();
    size_t PendingCount() const { return requests_.size(); }

  private:
    struct Request {
        int id = 0;
        std::string url;
        Handler done;
        HttpTransfer transfer;
    };

    std::vector<Request> requests_;
    std::deque<Request> finishing_;  // ended but not yet told, in the order they ended
    int lastId_ = 0;
};

}  // namespace Quenbrook::Platform
