// libcurl multi transfers: one easy handle per request, curl_multi_perform once per Poll.
#include "platform/web/WebFetcher.h"

#include <algorithm>
#include <stdexcept>

#include <curl/curl.h>

namespace Quenbrook::Platform {

namespace {

void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) {
        throw std::runtime_error("cannot start the HTTP client (curl_global_init failed)");
    }
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

struct WebFetcher::Request {
    int id = 0;
    CURL* easy = nullptr;
    Handler done;
    WebResponse response;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        const size_t bytes = size * count;
        if (request->response.body.size() + bytes > MAX_BODY_BYTES) {
            request->tooLarge = true;
            return 0;  // ends the transfer with a write error
        }
        request->response.body.append(data, bytes);
        return bytes;
    }
};

WebFetcher::WebFetcher() {
    EnsureCurl();
    multi_ = curl_multi_init();
    if (!multi_) {
        throw std::runtime_error("cannot start the HTTP client (curl_multi_init failed)");
    }
}

WebFetcher::~WebFetcher() {
    CancelAll();
    curl_multi_cleanup(Multi(multi_));
}

int WebFetcher::Fetch(const std::string& url, Handler done) {
    auto request = std::make_unique<Request>();
    request->id = ++lastId_;
    request->done = std::move(done);
    request->response.url = url;
    CURL* easy = curl_easy_init();
    if (!easy) {
        throw std::runtime_error("cannot start a request for " + url + " (curl_easy_init failed)");
    }
    request->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A page on a server must not redirect the view into the local files.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quenbrook-WebView/1");
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        throw std::runtime_error("cannot start a request for " + url + " (curl_multi_add_handle failed)");
    }
    requests_.push_back(std::move(request));
    return lastId_;
}

void WebFetcher::Remove(Request& request) {
    curl_multi_remove_handle(Multi(multi_), request.easy);
    curl_easy_cleanup(request.easy);
    request.easy = nullptr;
}

void WebFetcher::Cancel(int id) {
    auto found = std::find_if(requests_.begin(), requests_.end(),
                              [id](const std::unique_ptr<Request>& r) { return r->id == id; });
    if (found != requests_.end()) {
        Remove(**found);
        requests_.erase(found);
    }
    if (finishing_) {
        for (auto& request : *finishing_) {
            if (request->id == id) {
                request->done = nullptr;
            }
        }
    }
}

void WebFetcher::CancelAll() {
    for (auto& request : requests_) {
        Remove(*request);
    }
    requests_.clear();
    if (finishing_) {
        for (auto& request : *finishing_) {
            request->done = nullptr;
        }
    }
}

void WebFetcher::Poll() {
    if (requests_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    std::vector<std::unique_ptr<Request>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;
        WebResponse& response = request->response;
        curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &response.status);
        char* effective = nullptr;
        curl_easy_getinfo(request->easy, CURLINFO_EFFECTIVE_URL, &effective);
        response.effectiveUrl = effective ? effective : response.url;
        if (request->tooLarge) {
            response.error = "the answer is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes";
        } else if (result != CURLE_OK) {
            response.error = request->errorBuffer[0] ? request->errorBuffer : curl_easy_strerror(result);
        } else if (response.status >= 400) {
            response.error = "HTTP status " + std::to_string(response.status);
        }
        if (!response.Ok()) {
            response.body.clear();
        }
        Remove(*request);
        auto owned =
            std::find_if(requests_.begin(), requests_.end(),
                         [request](const std::unique_ptr<Request>& r) { return r.get() == request; });
        finished.push_back(std::move(*owned));
        requests_.erase(owned);
    }
    // Handlers run once the multi handle is left alone: they may start or cancel requests (also the
    // ones that finished in this poll).
    finishing_ = &finished;
    for (auto& request : finished) {
        if (Handler done = std::move(request->done)) {
            done(request->response);
        }
    }
    finishing_ = nullptr;
}

}  // namespace Quenbrook::Platform
