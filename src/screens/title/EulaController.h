// The terms screen: the terms page of the player's language in a web view between the title and the two
// buttons. Agreeing records today as the day of acceptance and goes on to the home screen, or to the
// prologue when there is no game yet; disagreeing asks whether to quit.
#pragma once

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "platform/object/Ref.h"
#include "screens/ScreenDialog.h"
#include "screens/title/EulaView.h"
#include "screens/title/ScreenWebView.h"

namespace Quenbrook::Platform {
class WebView;
}

class EulaController : public Quenbrook::ControllerBase<Quenbrook::NullModel, EulaView> {
  public:
    static constexpr const char* PAGE = "eula.html?appid=001&platform=android";
    static constexpr const char* FROM_SCENE = "EulaController";

    // Binds the buttons and opens the web view on the terms page.
    void Initialize() override;

    void OnAgree();
    // Hides the page and asks whether to quit: "No" shows it again, "Yes" quits.
    void OnDisagree();

    // The margins of the page on a screen of that size: the 960 x 540 layout's 76 pixels at the sides and
    // 94.5 above and below, scaled, with the bars of a screen of another shape added.
    static ScreenWebView::Margins Margins(int width, int height);

    Quenbrook::Platform::WebView* WebView() const;
    const ScreenDialog& Dialog() const { return dialog_; }

  private:
    ScreenDialog dialog_{ScreenDialog::Look::PlainTinted};
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> webView_;
    bool leaving_ = false;
};
