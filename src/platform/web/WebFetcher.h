// The web view's HTTP client: GET requests over libcurl's multi interface, advanced once per frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quenbrook::Platform {

struct WebResponse {
    std::string url;           // as asked for
    std::string effectiveUrl;  // after redirects (file:// addresses without their query)
    long status = 0;           // HTTP status; 0 for file:// and for failures before an answer
    std::string body;
    std::string error;  // empty on success; otherwise what went wrong, in English

    bool Ok() const { return error.empty(); }
};

// Requests run while the frame loop runs: Fetch only queues, Poll moves every transfer on without
// waiting and completes the finished ones. Handlers are called from Poll only, never from Fetch.
class WebFetcher {
  public:
    using Handler = std::function<void(const WebResponse& response)>;

    // Bodies beyond this size fail (a page, a stylesheet or a picture is far smaller).
    static constexpr size_t MAX_BODY_BYTES = size_t(16) << 20;
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    // A transfer that moves no byte for this long fails, however long it has run before.
    static constexpr long STALL_TIMEOUT_SECONDS = 30;

    WebFetcher();
    ~WebFetcher();
    WebFetcher(const WebFetcher&) = delete;
    WebFetcher& operator=(const WebFetcher&) = delete;

    // Starts a GET of `url` (http, https or file); returns an id for Cancel. An answer with an HTTP
    // status of 400 or more counts as a failure.
    int Fetch(const std::string& url, Handler done);
    // Drops a request; its handler is never called.
    void Cancel(int id);
    void CancelAll();
    // Moves the transfers on and calls the handlers of those that ended, in the order they ended.
    // Handlers may fetch or cancel, but must not destroy the fetcher.
    void Poll();
    size_t PendingCount() const { return requests_.size(); }

  private:
    struct Request;

    void Remove(Request& request);

    void* multi_ = nullptr;  // CURLM
    std::vector<std::unique_ptr<Request>> requests_;
    std::vector<std::unique_ptr<Request>>* finishing_ = nullptr;  // while Poll calls the handlers
    int lastId_ = 0;
};

}  // namespace Quenbrook::Platform
