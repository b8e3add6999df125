// A page of the game's web site in a web view over a screen: its address per language, its object, and
// the margins in screen pixels.
#pragma once

#include <string>
#include <string_view>

#include "app/localization/LanguageCode.h"
#include "platform/object/Ref.h"
#include "platform/web/WebView.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace ScreenWebView {

struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins&) const = default;
};

// The web site's base address (a build setting), the language's short name, "/" and `page`
// ("eula.html?appid=001&platform=android").
std::string PageUrl(Quenbrook::LanguageCode lang, std::string_view page);

// The screen's size in pixels, which the margins are measured in.
void ScreenSize(int& width, int& height);

// A new object "WebView" under `parent` (so it goes with the parent's scene) with a web view, not
// transparent, the margins set, loading `url` and visible.
Quenbrook::Platform::WebView& Open(Quenbrook::Platform::GameObject& parent,
                                   Quenbrook::Platform::WebViewCallbacks callbacks, const Margins& margins,
                                   const std::string& url);

// Opens the page `page` of the main language over the screen of `parent`, with `callbacks` and the margins
// for the screen's size that `margins` gives; returns the page's object.
Quenbrook::Platform::GameObject& OpenPage(Quenbrook::Platform::GameObject& parent, std::string_view page,
                                          Quenbrook::Platform::WebViewCallbacks callbacks,
                                          Margins (*margins)(int width, int height));
// The web view on the object, null when the object is gone.
Quenbrook::Platform::WebView* Of(const Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject>& object);

// The callbacks every page of the web site gets: a message is logged as "msg : " + message, an error as
// "err msg : " + message and then reported as `errorReport`, a loaded page as "CallOnLoaded[" + url + "]".
// With `withMessages` false only the error callback is set.
Quenbrook::Platform::WebViewCallbacks LoggingCallbacks(const std::string& errorReport,
                                                       bool withMessages = true);

}  // namespace ScreenWebView
