// Web API calls as routines: one GET and one POST, each answering through a callback.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/net/HttpForm.h"

namespace Quenbrook::Net {

// A plain singleton of operations without state: every member is static. The caller starts the routines;
// stopping one cancels its request.
class APIManager {
  public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // (success, response text): false and empty when no answer came.
    using Callback = std::function<void(bool success, const std::string& response)>;

    // Sends a GET with `headers`; success means an answer came, whatever its status.
    static Platform::Routine GetRequest(std::string url, Headers headers, Callback callback);
    // Sends `formData` (URL-encoded, or multipart when it holds file data) with `headers`; a non-empty
    // `contentType` replaces the body's content type. Success means an answer with status 200. Logs
    // "startSend", then "postRequest_Result::" with the status and "message::" with the text, and "finish".
    static Platform::Routine PostRequest(std::string url, Headers headers, Platform::HttpForm formData,
                                         Callback callback, std::string contentType = "");
};

}  // namespace Quenbrook::Net
