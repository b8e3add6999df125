// The notice screen's page and close button.
#include "screens/menu/notice/NoticeController.h"

#include "app/SceneManager.h"
#include "platform/web/WebView.h"
#include "screens/title/ScreenButtons.h"

// Shows a web page over the screen and unloads the scene on the first close; closing_ makes
// further taps do nothing. Margins is handed to the web view as its layout rule.
ScreenWebView::Margins NoticeController::Margins(int width, int height) {
    (void)width;
    // For a height of 1000, bottom is 80 and top is 22 % of the remaining 920, cut to 202, which
    // leaves 718 for the page.
    const int bottom = static_cast<int>(height * 0.08);
    const int top = static_cast<int>((height - bottom) * 0.22);
    return {78, top, 78, bottom};
}

void NoticeController::Initialize() {
    ScreenButtons::Bind(*this, "CloseButton", [this] { OnClose(); });
    webView_ = &ScreenWebView::OpenPage(view->gameObject(), PAGE,
                                        ScreenWebView::LoggingCallbacks("Notice : webView Error"), &Margins);
}

Quenbrook::Platform::WebView* NoticeController::WebView() const {
    return ScreenWebView::Of(webView_);
}

void NoticeController::OnClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, true);
}
