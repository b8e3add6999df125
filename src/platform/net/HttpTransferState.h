// Inside the HTTP client: one transfer's request, response and transport (an easy handle or a file reader).
#pragma once

#include <array>
#include <memory>

#include <curl/curl.h>

#include "platform/net/BodySink.h"
#include "platform/net/FileUrl.h"
#include "platform/net/HttpClient.h"

namespace Quenbrook::Platform {

struct HttpTransferState {
    HttpRequest request;
    HttpClient::DoneHandler onDone;
    HttpResponse response;
    BodySink sink;
    bool finished = false;  // the response is final

    // http and https
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    std::array<char, CURL_ERROR_SIZE> errorText{};
    // file://
    std::unique_ptr<FileUrlReader> file;
};

// Sets up `state.easy` for the request; false (and the response says why) when curl refuses it.
bool PrepareCurl(HttpTransferState& state);
// The response after curl ended the transfer with `result`.
void FinishCurl(HttpTransferState& state, CURLcode result);
// Frees the easy handle and its lists (after it left the multi handle).
void ReleaseCurl(HttpTransferState& state);

}  // namespace Quenbrook::Platform
