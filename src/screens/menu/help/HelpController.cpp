// The help screen's page and close button.
#include "screens/menu/help/HelpController.h"

#include "app/SceneManager.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"

ScreenWebView::Margins HelpController::Margins(int width, int height) {
    const int side = width * 76 / 960;
    return {side, height * 105 / 540, side, height * 44 / 540};
}

void HelpController::Initialize() {
    Quenbrook::Platform::GameObject* close = Find("CloseButton");
    Quenbrook::Platform::Button* button =
        close ? close->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = CloseButton");
    }
    button->onClick.AddListener([this] { OnClose(); });
    int width = 0;
    int height = 0;
    ScreenWebView::ScreenSize(width, height);
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage);
    webView_ = &ScreenWebView::Open(view->gameObject(),
                                    ScreenWebView::LoggingCallbacks("HelpController : webView Error", false),
                                    Margins(width, height), ScreenWebView::PageUrl(lang, PAGE))
                    .gameObject();
}

Quenbrook::Platform::WebView* HelpController::WebView() const {
    Quenbrook::Platform::GameObject* object = webView_.Get();
    return object ? object->GetComponent<Quenbrook::Platform::WebView>() : nullptr;
}

void HelpController::OnClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (Quenbrook::Platform::WebView* page = WebView()) {
        page->SetVisible(false);
    }
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, false);
}
