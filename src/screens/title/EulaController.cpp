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
#include "screens/title/StartScenes.h"

namespace {

Quenbrook::Platform::Button& ButtonNamed(const Quenbrook::ControllerCore& controller,
                                         const std::string& name) {
    Quenbrook::Platform::GameObject* object = controller.Find(name);
    Quenbrook::Platform::Button* button =
        object ? object->GetComponent<Quenbrook::Platform::Button>() : nullptr;
    if (!button) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *button;
}

}  // namespace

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
        const double bar = (h - w * 540 / 960) / 2;
        left = w * 76 / 960;
        vertical = h * 94.5 / 540 + bar;
    }
    return {static_cast<int>(left), static_cast<int>(vertical), static_cast<int>(left),
            static_cast<int>(vertical)};
}

void EulaController::Initialize() {
    ButtonNamed(*this, "AgreeButton").onClick.AddListener([this] { OnAgree(); });
    ButtonNamed(*this, "DisagreeButton").onClick.AddListener([this] { OnDisagree(); });
    int width = 0;
    int height = 0;
    ScreenWebView::ScreenSize(width, height);
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage);
    Quenbrook::Platform::WebView& page =
        ScreenWebView::Open(view->gameObject(), ScreenWebView::LoggingCallbacks("Notice : webView Error"),
                            Margins(width, height), ScreenWebView::PageUrl(lang, PAGE));
    webView_ = &page.gameObject();
}

Quenbrook::Platform::WebView* EulaController::WebView() const {
    Quenbrook::Platform::GameObject* object = webView_.Get();
    return object ? object->GetComponent<Quenbrook::Platform::WebView>() : nullptr;
}

void EulaController::OnAgree() {
    if (leaving_ || dialog_.Open()) {
        return;
    }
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
                           if (Quenbrook::Platform::WebView* page = WebView()) {
                               page->SetVisible(true);
                           }
                       }},
                      {Quenbrook::LocalizeText::ID_YES, [] { Quenbrook::Platform::Application::Quit(); }}});
}
