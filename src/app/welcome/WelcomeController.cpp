// The first scene's controller.
#include "app/welcome/WelcomeController.h"

#include <cstdint>

#include "app/DebugUtil.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "app/ui/Dialog.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"

namespace {

using Quenbrook::LanguageCode;
using Quenbrook::Localization;

// Drives the first scene: Initialize ties the scene's button to OpenDialog, and Start logs and
// then shows the damaged-save notice if one is due. Both paths end in ShowDialog, which keeps the
// current dialog in dialog_ and ignores a request while that dialog is still present. Initialize
// has to find the button before the player can open anything.
constexpr uint32_t BUTTON_ARGB = 0xFFE3D3E8;

// The dialog speaks Japanese whatever the player's language: it shows the Japanese text path end to end.
const std::string& Japanese(const std::string& key) {
    return Localization::GetText(key, LanguageCode::Japanese);
}

}  // namespace

void WelcomeController::Initialize() {
    // A scene without the button, or with an object of that name that has no Button component,
    // fails here at set-up instead of leaving a screen that does not react.
    Quenbrook::Platform::GameObject* button = Find("OpenButton");
    if (!button || !button->GetComponent<Quenbrook::Platform::Button>()) {
        throw Quenbrook::ScriptDataException("object not found. name = OpenButton");
    }
    // The listener captures this, so the controller must stay alive for as long as the button can
    // be clicked.
    button->GetComponent<Quenbrook::Platform::Button>()->onClick.AddListener([this] { OpenDialog(); });
}

void WelcomeController::Start() {
    DebugUtil::LogInfo("Welcome screen started");
    ShowDamagedSaveNotice();
}

void WelcomeController::OpenDialog() {
    ShowDialog(
        Japanese(Quenbrook::LocalizeText::ID_EXIT), Japanese(Quenbrook::LocalizeText::ID_CONFIRM),
        {
            {Japanese(Quenbrook::LocalizeText::ID_YES), [] { Quenbrook::Platform::Application::Quit(); }},
            {Japanese(Quenbrook::LocalizeText::ID_NO), nullptr},
        });
}

void WelcomeController::ShowDamagedSaveNotice() {
    if (Quenbrook::NovelEngine::UserDataManager::TakeDamagedFiles().empty()) {
        return;
    }
    const auto language = static_cast<LanguageCode>(UserData::global.mainLanguage);
    ShowDialog(Localization::GetText(ID_SAVEDATA_DAMAGED, language),
               Localization::GetText(Quenbrook::LocalizeText::ID_ERROR, language),
               {{Localization::GetText(Quenbrook::LocalizeText::ID_DONE, language), nullptr}});
}

void WelcomeController::ShowDialog(
    const std::string& message, const std::string& title,
    const std::vector<std::pair<std::string, std::function<void()>>>& buttons) {
    // dialog_ is not reset when a dialog closes, so the base object decides whether one is still
    // there. A request made meanwhile is dropped, not queued.
    if (dialog_ && dialog_->baseObject.Get()) {
        return;  // one dialog at a time
    }
    auto dialog = std::make_shared<Quenbrook::UI::Dialog>();
    // The plain dialog has no pictures of its own: tinted buttons stand out on the white window.
    dialog->setting.buttonImage = Quenbrook::Platform::Sprite::Create(
        Quenbrook::Platform::Texture::Solid(4, 4, BUTTON_ARGB, "welcome_dialog_button"));
    // The close action holds the dialog weakly: a shared pointer inside the dialog's own button
    // would make the dialog keep itself alive.
    std::weak_ptr<Quenbrook::UI::Dialog> weak = dialog;
    std::vector<Quenbrook::UI::DialogButton> dialogButtons;
    for (const auto& [text, action] : buttons) {
        dialogButtons.emplace_back(
            text, action ? action : [weak] {
                if (auto open = weak.lock()) {
                    open->Close();
                }
            });
    }
    dialog->Show(message, title, dialogButtons);
    // Stored only after Show returns, so if Show throws, dialog_ keeps its earlier value.
    dialog_ = std::move(dialog);
}
