// Building the body of a form without files.
#include "platform/net/HttpForm.h"

#include "platform/net/UrlEncoding.h"

namespace Quenbrook::Platform {

// Collects file parts, filling in a default name and type where the caller gives an empty one, and
// joins the plain fields into a URL-encoded body.
void HttpForm::AddBinaryData(std::string fieldName, std::vector<uint8_t> bytes, std::string fileName,
                             std::string mimeType) {
    files_.push_back({std::move(fieldName), std::move(bytes),
                      fileName.empty() ? "file.dat" : std::move(fileName),
                      mimeType.empty() ? "application/octet-stream" : std::move(mimeType)});
}

std::string HttpForm::UrlEncoded() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        // Testing the body is enough to place the separators, as even an empty name and value add
        // "=".
        if (!body.empty()) {
            body += '&';
        }
        body += PercentEncode(name) + "=" + PercentEncode(value);
    }
    return body;
}

}  // namespace Quenbrook::Platform
