// The terms screen's buttons and page.
#include "screens/title/EulaController.h"

#include <exception>

#include "app/SceneManager.h"
#include "app/localization/LocalizeText.h"
#include "app/localization/Terms.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/system/Application.h"
#include "platform/system/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/web/WebView.h"
#include "screens/scenario/main/ScenarioMainModel.h"
#include "screens/title/ScreenButtons.h"
#include "screens/title/StartScenes.h"

// Shows the terms page in a web view and acts on the player's answer. Initialize binds the two
// buttons and opens the page, handing over Margins as the function that turns a screen size into
// page margins. OnAgree records the acceptance before it chooses the next scene, while OnDisagree
// hides the page behind a question about quitting. Both buttons do nothing while a dialog is open
// or once leaving_ is set.
ScreenWebView::Margins EulaController::Margins(int width, int height) {
    const double w = width;
    const double h = height;
    double left = 0;
    double vertical = 0;
    if (h / w < 0.5625) {  // wider than 16:9: bars at the sides
        const double bar = (w - h * 960 / 540) / 2;
        left = bar + w * 76 / 960;
        vertical = h * 94.5 / 540;
    } else {
        // A 960 x 720 screen has a ratio of 0.75 and comes here: the bar is (720 - 540) / 2 = 90,
        // the side margin 76 and the vertical one 94.5 + 90 = 184.5, which the cast below cuts to
        // 184.
        const double bar = (h - w * 540 / 960) / 2;
        left = w * 76 / 960;
        vertical = h * 94.5 / 540 + bar;
    }
    return {static_cast<int>(left), static_cast<int>(vertical), static_cast<int>(left),
            static_cast<int>(vertical)};
}

void EulaController::Initialize() {
    ScreenButtons::Bind(*this, "AgreeButton", [this] { OnAgree(); });
    ScreenButtons::Bind(*this, "DisagreeButton", [this] { OnDisagree(); });
    webView_ = &ScreenWebView::OpenPage(view->gameObject(), PAGE,
                                        ScreenWebView::LoggingCallbacks("Notice : webView Error"), &Margins);
}

Quenbrook::Platform::WebView* EulaController::WebView() const {
    return ScreenWebView::Of(webView_);
}

void EulaController::OnAgree() {
    if (leaving_ || dialog_.Open()) {
        return;
    }
    // Recorded before the next scene is chosen, so the acceptance stands even if that scene fails
    // to load. A failed save is only logged and does not hold the player up.
    Quenbrook::Terms::Confirm();
    try {
        Quenbrook::Platform::Preferences::Save();  // a crash before quitting must not ask again
    } catch (const std::exception& error) {
        Quenbrook::Platform::Log::Error(std::string("the acceptance of the terms was not saved : ") +
                                        error.what());
    }
    if (Quenbrook::NovelEngine::UserDataManager::ExistsGame(0)) {
        leaving_ = StartScenes::Load(StartScenes::HOME, dialog_);
    } else {
        // Without a game the prologue comes first. The model and fromScene are both set before the
        // load, so they are in place when the scenario screen starts.
        ScenarioMainModel::SetPrologue();
        Quenbrook::SceneManager::fromScene = FROM_SCENE;
        leaving_ = StartScenes::Load(StartScenes::SCENARIO_MAIN, dialog_);
    }
    // The page goes with the screen; it stays while a missing screen is told.
    if (leaving_) {
        if (Quenbrook::Platform::GameObject* object = webView_.Get()) {
            Quenbrook::Platform::GameObject::Destroy(object);
        }
    }
}

void EulaController::OnDisagree() {
    if (leaving_ || dialog_.Open()) {
        return;
    }
    if (Quenbrook::Platform::WebView* page = WebView()) {
        page->SetVisible(false);
    }
    dialog_.ShowKeys(Quenbrook::LocalizeText::ID_EXIT, "",
                     {{Quenbrook::LocalizeText::ID_NO,
                       [this] {
                           // Looked up again instead of captured, because the page may be gone by
                           // the time the player answers.
                           if (Quenbrook::Platform::WebView* page = WebView()) {
                               page->SetVisible(true);
                           }
                       }},
                      {Quenbrook::LocalizeText::ID_YES, [] { Quenbrook::Platform::Application::Quit(); }}});
}
