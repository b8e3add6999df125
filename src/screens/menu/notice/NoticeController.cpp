// The notice screen's page and close button.
#include "screens/menu/notice/NoticeController.h"

#include "app/SceneManager.h"
#include "data/UserData.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"

ScreenWebView::Margins NoticeController::Margins(int width, int height) {
    (void)width;
    const int bottom = static_cast<int>(height * 0.08);
    const int top = static_cast<int>((height - bottom) * 0.22);
    return {78, top, 78, bottom};
}

void NoticeController::Initialize() {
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
    webView_ =
        &ScreenWebView::Open(view->gameObject(), ScreenWebView::LoggingCallbacks("Notice : webView Error"),
                             Margins(width, height), ScreenWebView::PageUrl(lang, PAGE))
             .gameObject();
}

Quenbrook::Platform::WebView* NoticeController::WebView() const {
    Quenbrook::Platform::GameObject* object = webView_.Get();
    return object ? object->GetComponent<Quenbrook::Platform::WebView>() : nullptr;
}

void NoticeController::OnClose() {
    if (closing_) {
        return;
    }
    closing_ = true;
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, true);
}
