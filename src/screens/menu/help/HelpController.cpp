// The help screen's page and close button.
#include "screens/menu/help/HelpController.h"

#include "app/SceneManager.h"
#include "platform/web/WebView.h"
#include "screens/title/ScreenButtons.h"

// Lays a web page inside the screen's margins and closes both together. Initialize hands Margins
// over as a function, and OnClose hides the page before unloading the scene.
ScreenWebView::Margins HelpController::Margins(int width, int height) {
    // Multiplying before dividing keeps the integer precision: 1920 x 1080 gives 152, 210 and 88.
    const int side = width * 76 / 960;
    return {side, height * 105 / 540, side, height * 44 / 540};
}

void HelpController::Initialize() {
    ScreenButtons::Bind(*this, "CloseButton", [this] { OnClose(); });
    webView_ = &ScreenWebView::OpenPage(
        view->gameObject(), PAGE, ScreenWebView::LoggingCallbacks("HelpController : webView Error", false),
        &Margins);
}

Quenbrook::Platform::WebView* HelpController::WebView() const {
    return ScreenWebView::Of(webView_);
}

void HelpController::OnClose() {
    if (closing_) {
        return;
    }
    // Never reset, so further clicks do nothing.
    closing_ = true;
    if (Quenbrook::Platform::WebView* page = WebView()) {
        page->SetVisible(false);
    }
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, false);
}
