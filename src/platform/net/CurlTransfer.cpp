// The libcurl side of a transfer: the easy handle's options, the body callback, and reading the result.
#include <string>

#include "platform/net/HttpTransferState.h"

namespace Quenbrook::Platform {
namespace {

// Turns one HttpTransferState into a configured curl easy handle, feeds the arriving body to the
// state's sink, and turns curl's result code into the response. PrepareCurl runs first and stores
// each thing it allocates in the state, so ReleaseCurl can free a half-built setup as well as a
// finished one. While curl runs, OnBody gets the same state back through the write pointer.
// FinishCurl still reads the easy handle, so it has to run before ReleaseCurl.
constexpr long MAX_REDIRECTS = 5;
constexpr long RECEIVE_BUFFER_BYTES = 256 * 1024;  // fewer, larger writes of a body to its file
constexpr long CA_CACHE_SECONDS = 24 * 60 * 60;  // a new https connection then skips re-reading the CA bundle

// Runs inside curl's perform call, once per piece of body. The status goes along with each piece,
// so the sink knows which kind of answer the bytes belong to.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& state = *static_cast<HttpTransferState*>(user);
    long status = 0;
    curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &status);
    // Asked again on each piece while the length is negative; curl reports -1 when the server
    // announced none, so such a body keeps its unknown length.
    if (state.response.bytesExpected < 0) {
        curl_off_t length = -1;
        if (curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) {
            state.response.bytesExpected = length;
        }
    }
    // Returning less than given makes curl stop with a write error; the sink keeps the reason.
    return state.sink.Write(data, size * count, status) ? size * count : 0;
}

bool AddHeader(HttpTransferState& state, const std::string& line) {
    // curl_slist_append returns null on failure and leaves the old list intact, so the result is
    // checked before it replaces headerList. Assigning it directly would lose the lines already
    // added.
    curl_slist* list = curl_slist_append(state.headerList, line.c_str());
    if (!list) {
        return false;
    }
    state.headerList = list;
    return true;
}

bool PrepareHeaders(HttpTransferState& state) {
    for (const auto& [name, value] : state.request.headers) {
        if (!AddHeader(state, name + ": " + value)) {
            return false;
        }
    }
    // Given as a header line, this takes the place of the Content-Type that curl would otherwise
    // choose for the body.
    if (!state.request.contentType.empty() &&
        !AddHeader(state, "Content-Type: " + state.request.contentType)) {
        return false;
    }
    // No "Expect: 100-continue" round trip before a form is sent.
    return state.request.method != HttpMethod::Post || AddHeader(state, "Expect:");
}

bool PrepareMultipart(HttpTransferState& state) {
    // Stored in the state before any part is added, so a failure further down leaves the mime tree
    // where ReleaseCurl finds it.
    state.mime = curl_mime_init(state.easy);
    if (!state.mime) {
        return false;
    }
    const HttpForm& form = state.request.form;
    for (const auto& [name, value] : form.Fields()) {
        curl_mimepart* part = curl_mime_addpart(state.mime);
        // The value is passed with its size, so a NUL inside it does not end it early. curl copies
        // names and data into the part.
        if (!part || curl_mime_name(part, name.c_str()) != CURLE_OK ||
            curl_mime_data(part, value.data(), value.size()) != CURLE_OK) {
            return false;
        }
    }
    for (const HttpForm::File& file : form.Files()) {
        curl_mimepart* part = curl_mime_addpart(state.mime);
        if (!part || curl_mime_name(part, file.fieldName.c_str()) != CURLE_OK ||
            curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()) !=
                CURLE_OK ||
            curl_mime_filename(part, file.fileName.c_str()) != CURLE_OK ||
            curl_mime_type(part, file.mimeType.c_str()) != CURLE_OK) {
            return false;
        }
    }
    return curl_easy_setopt(state.easy, CURLOPT_MIMEPOST, state.mime) == CURLE_OK;
}

bool PreparePost(HttpTransferState& state) {
    const HttpForm& form = state.request.form;
    if (form.HasFiles()) {
        return PrepareMultipart(state);
    }
    const std::string body = form.UrlEncoded();
    // The size must be set before COPYPOSTFIELDS, because curl copies the body during that call
    // and uses the size to know how much to take. The copy is needed: `body` is gone when this
    // function returns, long before the transfer sends it.
    return curl_easy_setopt(state.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ==
               CURLE_OK &&
           curl_easy_setopt(state.easy, CURLOPT_COPYPOSTFIELDS, body.c_str()) == CURLE_OK;
}

// Fractions of a millisecond are cut off: 15 seconds gives 15000, 0.0015 gives 1.
long Milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000);
}

}  // namespace

bool PrepareCurl(HttpTransferState& state) {
    // Kept in the state even when a later option fails, since the caller releases it from there.
    state.easy = curl_easy_init();
    CURL* easy = state.easy;
    const HttpRequest& request = state.request;
    // The chain stops at the first refusal, so one failed option fails the setup. The handle keeps
    // plain pointers to the state, its error buffer and its header list, so the state must stay at
    // the same address until ReleaseCurl. The private pointer is how HttpClient gets from a curl
    // message back to the transfer. A low-speed limit of 1 byte per second makes the stall timeout
    // count only time in which practically nothing arrives, so a slow but steady download is not
    // ended.
    const bool ok = easy && curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_PRIVATE, &state) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state.errorText.data()) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                                     Milliseconds(request.connectTimeoutSeconds)) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                                     static_cast<long>(request.stallTimeoutSeconds)) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, CA_CACHE_SECONDS) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody) == CURLE_OK &&
                    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state) == CURLE_OK && PrepareHeaders(state) &&
                    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state.headerList) == CURLE_OK &&
                    (request.method != HttpMethod::Post || PreparePost(state));
    if (!ok) {
        state.response.outcome = HttpOutcome::NetworkFailure;
        // The buffer starts zeroed and curl fills it only for some errors, so an empty first
        // character selects the general text. That also covers a handle that could not be created.
        state.response.error = state.errorText[0] ? state.errorText.data() : "cannot set up the request";
    }
    return ok;
}

void FinishCurl(HttpTransferState& state, CURLcode result) {
    if (result == CURLE_OK) {
        // Any status counts as answered here, 404 and 500 included; telling them apart is left to
        // HttpResponse::Ok and the caller.
        state.response.outcome = HttpOutcome::Answered;
        curl_easy_getinfo(state.easy, CURLINFO_RESPONSE_CODE, &state.response.status);
        char* effective = nullptr;
        // The string belongs to the easy handle, so it is copied into the response before
        // ReleaseCurl frees it.
        if (curl_easy_getinfo(state.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
            state.response.effectiveUrl = effective;
        }
    } else {
        state.response.outcome = HttpOutcome::NetworkFailure;
        state.response.error = state.errorText[0] ? state.errorText.data() : curl_easy_strerror(result);
    }
    // Called on success and failure alike and last, so the sink sees the outcome curl reported.
    state.sink.Finish(state.response);
}

void ReleaseCurl(HttpTransferState& state) {
    // The easy handle goes first because it still refers to the mime tree and the header list.
    // Each pointer is cleared after freeing, so a second call, or one after a setup that stopped
    // early, does nothing for what is already gone.
    if (state.easy) {
        curl_easy_cleanup(state.easy);
        state.easy = nullptr;
    }
    if (state.mime) {
        curl_mime_free(state.mime);
        state.mime = nullptr;
    }
    if (state.headerList) {
        curl_slist_free_all(state.headerList);
        state.headerList = nullptr;
    }
}

}  // namespace Quenbrook::Platform
