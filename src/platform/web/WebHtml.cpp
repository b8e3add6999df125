// One pass over the markup: tag names only, no tree.
#include "platform/web/WebHtml.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Quenbrook::Platform {

namespace {

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsEmptyElement(const std::string& name) {
    return IsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                          "source", "track", "wbr"});
}

// Elements a sibling of the same kind ends: their start tags add no depth, so neither do their end tags.
bool IsClosedBySibling(const std::string& name) {
    return IsOneOf(name, {"p", "li", "dt", "dd", "tr", "td", "th", "option", "optgroup", "thead", "tbody",
                          "tfoot", "rb", "rt", "rp"});
}

// Elements whose text is not markup.
bool IsRawText(const std::string& name) {
    return IsOneOf(name, {"script", "style", "title", "textarea", "xmp"});
}

size_t FindCaseless(std::string_view text, std::string_view needle, size_t from) {
    auto it = std::search(text.begin() + std::ptrdiff_t(std::min(from, text.size())), text.end(),
                          needle.begin(), needle.end(), [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    return it == text.end() ? std::string_view::npos : size_t(it - text.begin());
}

}  // namespace

size_t WebHtml::NestingBound(std::string_view html) {
    // Open elements, innermost last. Only an end tag that closes the innermost one counts: one that does
    // not fit is left for the parser to sort out, so the bound can only be too high.
    std::vector<std::string> open;
    size_t deepest = 0;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.compare(at, 4, "<!--") == 0) {
            const size_t end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        const size_t nameStart = at + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) {
            ++nameEnd;
        }
        if (nameEnd == nameStart || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) {
            at = nameStart;  // "<" as text, "<!DOCTYPE", "<?...": no element
            continue;
        }
        std::string name(html.substr(nameStart, nameEnd - nameStart));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); });
        const size_t tagEnd = html.find('>', nameEnd);
        at = tagEnd == std::string_view::npos ? html.size() : tagEnd + 1;
        if (IsEmptyElement(name) || IsClosedBySibling(name)) {
            continue;
        }
        if (closing) {
            if (!open.empty() && open.back() == name) {
                open.pop_back();
            }
            continue;
        }
        // "<div/>" opens a div like "<div>": HTML ignores the slash on such elements.
        open.push_back(name);
        deepest = std::max(deepest, open.size());
        if (IsRawText(name)) {
            const size_t end = FindCaseless(html, "</" + name, at);
            at = end == std::string_view::npos ? html.size() : end;
        }
    }
    return deepest;
}

}  // namespace Quenbrook::Platform
