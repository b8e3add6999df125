// Web pages over the screens.
#include "screens/title/ScreenWebView.h"

#include "app/DebugUtil.h"
#include "app/localization/Localization.h"
#include "assets/AppConfig.h"
#include "data/UserData.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"

namespace ScreenWebView {

// Shows a page of the web site in a web view placed over a screen. OpenPage runs the whole path:
// it measures the screen, has the caller's function turn the size into margins, builds the address
// for the main language and passes all of it to Open, which creates the object. Of finds the view
// again from a reference to that object, and LoggingCallbacks supplies handlers that can be passed
// in.
std::string PageUrl(Quenbrook::LanguageCode lang, std::string_view page) {
    // A language without a short name uses that of English, and "eng" if English has none either.
    const std::string shortName = Quenbrook::Localization::LangToShort(lang).value_or(
        Quenbrook::Localization::LangToShort(Quenbrook::LanguageCode::English).value_or("eng"));
    // Nothing is put between the base address and the short name, so the base has to bring its own
    // closing slash. Spanish and "eula.html" add "spa/eula.html" to it.
    return AppConfig::webUrl() + shortName + "/" + std::string(page);
}

void ScreenSize(int& width, int& height) {
    const Quenbrook::Platform::Vector2 size = Quenbrook::Platform::RectTransform::RootSize();
    // The cast drops any fraction, so 1080.7 becomes 1080.
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
}

Quenbrook::Platform::WebView& Open(Quenbrook::Platform::GameObject& parent,
                                   Quenbrook::Platform::WebViewCallbacks callbacks, const Margins& margins,
                                   const std::string& url) {
    using namespace Quenbrook::Platform;
    GameObject* object = GameObject::Create("WebView", &parent);
    WebView& view = object->AddComponent<WebView>();
    // The callbacks are handed over before LoadURL, so that they are in place for an error of the
    // first load.
    view.Init(std::move(callbacks), false);
    view.SetMargins(margins.left, margins.top, margins.right, margins.bottom);
    view.LoadURL(url);
    view.SetVisible(true);
    return view;
}

Quenbrook::Platform::GameObject& OpenPage(Quenbrook::Platform::GameObject& parent, std::string_view page,
                                          Quenbrook::Platform::WebViewCallbacks callbacks,
                                          Margins (*margins)(int width, int height)) {
    int width = 0;
    int height = 0;
    ScreenSize(width, height);
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage);
    // The margins come from a plain function pointer, which cannot capture anything: they can
    // depend only on the size passed in.
    return Open(parent, std::move(callbacks), margins(width, height), PageUrl(lang, page)).gameObject();
}

Quenbrook::Platform::WebView* Of(const Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject>& object) {
    Quenbrook::Platform::GameObject* live = object.Get();
    // The result is also null for a live object that has no web view.
    return live ? live->GetComponent<Quenbrook::Platform::WebView>() : nullptr;
}

Quenbrook::Platform::WebViewCallbacks LoggingCallbacks(const std::string& errorReport, bool withMessages) {
    Quenbrook::Platform::WebViewCallbacks callbacks;
    // The report text is captured by copy, since the callback is called long after the caller's
    // string may be gone.
    callbacks.error = [errorReport](const std::string& message) {
        DebugUtil::Log("err msg : " + message, "");
        // There is no crash reporter in this build: the report goes to the log as an error.
        DebugUtil::LogError(errorReport);
    };
    if (withMessages) {
        callbacks.message = [](const std::string& message) { DebugUtil::Log("msg : " + message, ""); };
        callbacks.loaded = [](const std::string& url) { DebugUtil::Log("CallOnLoaded[" + url + "]", ""); };
    }
    return callbacks;
}

}  // namespace ScreenWebView
