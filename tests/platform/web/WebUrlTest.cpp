// Address resolution for links, stylesheets and pictures; schemes and fragments.
#include <gtest/gtest.h>

#include "platform/web/WebUrl.h"

namespace Quenbrook::Platform {
namespace {

TEST(WebUrlTest, ReferencesResolveAgainstTheirPage) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    // A relative reference replaces the base's last path segment and drops its query, so
    // eula.html?appid=001&platform=android plus help.html ends in plain help.html. A reference
    // that is only a fragment keeps the base's query and replaces any old fragment: #old plus #new
    // gives #new. A base without a scheme gives an empty string.
    const Case cases[] = {
        {"file:///srv/web/eng/eula.html?appid=001&platform=android", "help.html",
         "file:///srv/web/eng/help.html"},
        {"file:///srv/web/eng/eula.html", "../jpn/eula.html", "file:///srv/web/jpn/eula.html"},
        {"file:///srv/web/eng/eula.html", "/other.html", "file:///other.html"},
        {"http://127.0.0.1:8080/eng/help.html", "style.css", "http://127.0.0.1:8080/eng/style.css"},
        {"http://127.0.0.1:8080/eng/help.html", "https://example.org/a", "https://example.org/a"},
        {"http://127.0.0.1:8080/eng/help.html?x=1", "#part", "http://127.0.0.1:8080/eng/help.html?x=1#part"},
        {"http://127.0.0.1:8080/eng/help.html#old", "#new", "http://127.0.0.1:8080/eng/help.html#new"},
        {"http://127.0.0.1:8080/eng/help.html", "notice.html#top",
         "http://127.0.0.1:8080/eng/notice.html#top"},
        {"not an address", "page.html", ""},
    };
    // EXPECT lets the later rows run after a mismatch, and the message tells which pair failed.
    for (const Case& c : cases) {
        EXPECT_EQ(WebUrl::Resolve(c.base, c.reference), c.expected) << c.base << " + " << c.reference;
    }
}

TEST(WebUrlTest, SchemesAndFragments) {
    // The scheme comes back in lower case, whatever the address used.
    EXPECT_EQ(WebUrl::Scheme("HTTP://example.org/"), "http");
    EXPECT_EQ(WebUrl::Scheme("app:close"), "app");
    EXPECT_EQ(WebUrl::Scheme("page.html"), "");
    // The colon in 12:00 comes after a slash and a question mark, so it ends no scheme.
    EXPECT_EQ(WebUrl::Scheme("sub/page.html?at=12:00"), "");
    EXPECT_EQ(WebUrl::Scheme(":nothing"), "");
    // The two functions split at the #, and neither result includes it.
    EXPECT_EQ(WebUrl::WithoutFragment("file:///a.html#b"), "file:///a.html");
    EXPECT_EQ(WebUrl::Fragment("file:///a.html#b"), "b");
    EXPECT_EQ(WebUrl::Fragment("file:///a.html"), "");
}

}  // namespace
}  // namespace Quenbrook::Platform
