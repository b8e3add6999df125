// The GET and POST routines over the engine's HTTP client.
#include "assets/download/APIManager.h"

#include "assets/AssetLog.h"
#include "platform/net/HttpClient.h"

namespace Quenbrook::Net {
namespace {

// Runs one HTTP request per routine: it fills in the request, sends it, suspends until the
// transfer has finished and then calls the callback, if there is one. The parameters are taken by
// value, so the routine owns them while it is suspended. The two routines share nothing but the
// log tag.
constexpr std::string_view TAG = "APIManager";

}  // namespace

Platform::Routine APIManager::GetRequest(std::string url, Headers headers, Callback callback) {
    Platform::HttpRequest request = Platform::HttpRequest::Get(std::move(url));
    request.headers = std::move(headers);
    // Held here: when the routine is stopped the handle goes and the request is cancelled.
    Platform::HttpTransfer transfer = Platform::HttpClient::Send(std::move(request));
    co_await transfer.Finished();
    const Platform::HttpResponse& response = transfer.Response();
    // Only the outcome counts here, so a 404 with a body is still reported as true with its text.
    const bool answered = response.outcome == Platform::HttpOutcome::Answered;
    if (callback) {
        callback(answered, answered ? response.body : "");
    }
}

Platform::Routine APIManager::PostRequest(std::string url, Headers headers, Platform::HttpForm formData,
                                          Callback callback, std::string contentType) {
    Platform::HttpRequest request;
    request.method = Platform::HttpMethod::Post;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.form = std::move(formData);
    request.contentType = std::move(contentType);
    AssetLog::Info(TAG, "startSend");
    // The handle stays in the routine's frame across the wait, as the response is read from it
    // afterwards.
    Platform::HttpTransfer transfer = Platform::HttpClient::Send(std::move(request));
    co_await transfer.Finished();
    const Platform::HttpResponse& response = transfer.Response();
    AssetLog::Info(TAG, "postRequest_Result::" + std::to_string(response.status));
    AssetLog::Info(TAG, "message::" + response.body);
    const bool answered = response.outcome == Platform::HttpOutcome::Answered;
    if (callback) {
        // The flag and the text are decided apart: an answer with status 500 gives false together
        // with its body, so the caller can read the server's message. No answer gives false and an
        // empty text.
        callback(answered && response.status == 200, answered ? response.body : "");
    }
    AssetLog::Info(TAG, "finish");
}

}  // namespace Quenbrook::Net
