// The help screen, laid over another: the web site's help page of the player's language in a web view, and
// a close button that hides the page and takes the screen away at once.
#pragma once

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "platform/object/Ref.h"
#include "screens/menu/help/HelpView.h"
#include "screens/title/ScreenWebView.h"

namespace Quenbrook::Platform {
class WebView;
}

class HelpController : public Quenbrook::ControllerBase<Quenbrook::NullModel, HelpView> {
  public:
    static constexpr const char* SCENE_NAME = "Help";
    static constexpr const char* PAGE = "help.html";

    void Initialize() override;
    void OnClose();

    // The 960 x 540 layout's 76 pixels at the sides, 105 above and 44 below, scaled in whole pixels.
    static ScreenWebView::Margins Margins(int width, int height);

    Quenbrook::Platform::WebView* WebView() const;

  private:
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> webView_;
    bool closing_ = false;
};
