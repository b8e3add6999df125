// Address resolution through libcurl's URL parser; fragments are handled here (its parser drops the base
// path for a reference that is only a fragment).
#include "platform/web/WebUrl.h"

#include <cctype>
#include <memory>

#include <curl/curl.h>

namespace Quenbrook::Platform {

namespace {

struct UrlDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

}  // namespace

std::string WebUrl::Scheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const auto ch = static_cast<unsigned char>(url[i]);
        const bool allowed =
            std::isalpha(ch) || (i > 0 && (std::isdigit(ch) || ch == '+' || ch == '-' || ch == '.'));
        if (!allowed) {
            return {};
        }
        scheme += char(std::tolower(ch));
    }
    return scheme;
}

std::string_view WebUrl::WithoutFragment(std::string_view url) {
    // Without a "#", find returns npos and substr keeps the whole address. The result points into
    // the caller's text, which must outlive it.
    return url.substr(0, url.find('#'));
}

std::string_view WebUrl::Fragment(std::string_view url) {
    const size_t hash = url.find('#');
    return hash == std::string_view::npos ? std::string_view{} : url.substr(hash + 1);
}

std::string WebUrl::Resolve(std::string_view base, std::string_view reference) {
    if (!reference.empty() && reference.front() == '#') {
        return std::string(WithoutFragment(base)) + std::string(reference);
    }
    std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    if (!handle) {
        return {};
    }
    const std::string baseText(base);
    const std::string referenceText(reference);
    // Setting the URL a second time on one handle makes libcurl resolve it against the first. The
    // flag lets through schemes libcurl cannot fetch itself.
    if (curl_url_set(handle.get(), CURLUPART_URL, baseText.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_URL, referenceText.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK) {
        return {};
    }
    char* resolved = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK || !resolved) {
        return {};
    }
    std::string result(resolved);
    // The string from curl_url_get belongs to the caller and must go back through curl_free, hence
    // the copy first.
    curl_free(resolved);
    return result;
}

}  // namespace Quenbrook::Platform
