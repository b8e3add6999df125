/*
 * Runs GET requests and hands each ended one to its handler as a WebResponse. A request waits in
 * requests_ until its transfer is done; Poll then moves it to finishing_ and pops it there to call
 * the handler. Cancelling has to look in both lists, since a handler called by Poll may cancel a
 * request that has ended but not been told. Answers come out only through Poll, so the owner must
 * keep calling it.
 */
#include "platform/web/WebFetcher.h"

#include <algorithm>

namespace Quenbrook::Platform {

namespace {

WebResponse ToWebResponse(const std::string& url, const HttpResponse& answer) {
    WebResponse response;
    response.url = url;
    response.effectiveUrl = answer.effectiveUrl.empty() ? url : answer.effectiveUrl;
    response.status = answer.status;
    switch (answer.outcome) {
        case HttpOutcome::Answered:
            // A 404 for a file address reads "no such file"; the same status from a server reads
            // "HTTP status 404".
            if (answer.status >= 400 && url.starts_with("file://")) {
                response.error = "no such file";
            } else if (answer.status >= 400) {
                response.error = "HTTP status " + std::to_string(answer.status);
            }
            break;
        case HttpOutcome::NetworkFailure:
        case HttpOutcome::FileError:
            response.error = answer.error.empty() ? "no answer" : answer.error;
            break;
        case HttpOutcome::Cancelled:
            response.error = "cancelled";
            break;
    }
    // The text of an HTTP error page is dropped, so a handler cannot take it for content.
    if (response.Ok()) {
        response.body = answer.body;
    }
    return response;
}

}  // namespace

int WebFetcher::Fetch(const std::string& url, Handler done) {
    HttpRequest request = HttpRequest::Get(url);
    request.headers.emplace_back("User-Agent", "Quenbrook-WebView/1");
    request.connectTimeoutSeconds = CONNECT_TIMEOUT_SECONDS;
    request.stallTimeoutSeconds = STALL_TIMEOUT_SECONDS;
    Request entry{++lastId_, url, std::move(done), {}};
    // The client may end a transfer inside Send (a refused address); the handler only ever runs from Poll.
    entry.transfer = HttpClient::Send(std::move(request));
    requests_.push_back(std::move(entry));
    return lastId_;
}

void WebFetcher::Cancel(int id) {
    std::erase_if(requests_, [id](const Request& request) { return request.id == id; });
    // These entries stay in the deque without a handler; Poll pops them silently.
    for (Request& request : finishing_) {
        if (request.id == id) {
            request.done = nullptr;
        }
    }
}

void WebFetcher::CancelAll() {
    requests_.clear();
    for (Request& request : finishing_) {
        request.done = nullptr;
    }
}

void WebFetcher::Poll() {
    if (requests_.empty() && finishing_.empty()) {
        return;
    }
    HttpClient::Poll();
    // Moved out first: handlers may start or cancel requests, also the ones that ended in this poll.
    auto ended = std::stable_partition(requests_.begin(), requests_.end(),
                                       [](const Request& request) { return !request.transfer.IsDone(); });
    std::move(ended, requests_.end(), std::back_inserter(finishing_));
    requests_.erase(ended, requests_.end());
    while (!finishing_.empty()) {
        // Out of the deque before the call: a handler that cancels everything would otherwise
        // clear the function that is running.
        Request request = std::move(finishing_.front());
        finishing_.pop_front();
        if (request.done) {
            request.done(ToWebResponse(request.url, request.transfer.Response()));
        }
    }
}

}  // namespace Quenbrook::Platform
