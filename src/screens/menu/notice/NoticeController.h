// The notice screen, laid over another: the web site's notice page of the player's language in a web view,
// and a close button that takes the screen away with the fade.
#pragma once

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "platform/object/Ref.h"
#include "screens/menu/notice/NoticeView.h"
#include "screens/title/ScreenWebView.h"

namespace Quenbrook::Platform {
class WebView;
}

class NoticeController : public Quenbrook::ControllerBase<Quenbrook::NullModel, NoticeView> {
  public:
    static constexpr const char* SCENE_NAME = "Notice";
    static constexpr const char* PAGE = "notice.html";

    void Initialize() override;
    void OnClose();

    // 78 pixels at the sides, 8 % of the height below, and above 22 % of what is left of the height.
    static ScreenWebView::Margins Margins(int width, int height);

    Quenbrook::Platform::WebView* WebView() const;

  private:
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> webView_;
    bool closing_ = false;
};
