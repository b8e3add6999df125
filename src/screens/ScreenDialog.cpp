// Showing and closing a screen's dialog.
#include "screens/ScreenDialog.h"

#include <cstdint>

#include "app/Dialog.h"
#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "platform/object/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

// The plain dialog has no button picture of its own: without one its buttons would not stand out.
constexpr uint32_t TINTED_BUTTON_ARGB = 0xFFE3D3E8;

}  // namespace

// Builds, shows and closes one dialog at a time for its owner. ShowKeys and Show turn keys into
// texts and end in ShowTexts, which closes the previous dialog, gets a new one from Make in the
// current look and wraps each button's action. Destruction closes whatever is still held.
ScreenDialog::~ScreenDialog() {
    Close();
}

std::string ScreenDialog::Text(const std::string& key) {
    return Quenbrook::Localization::GetText(
        key, static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage));
}

std::shared_ptr<Quenbrook::UI::Dialog> ScreenDialog::Make() const {
    if (look_ == Look::Game) {
        return std::make_shared<Dialog>();
    }
    auto dialog = std::make_shared<Quenbrook::UI::Dialog>();
    if (look_ == Look::PlainTinted) {
        dialog->setting.buttonImage = Quenbrook::Platform::Sprite::Create(
            Quenbrook::Platform::Texture::Solid(4, 4, TINTED_BUTTON_ARGB, "start_dialog_button"));
    }
    return dialog;
}

void ScreenDialog::ShowTexts(const std::string& message, const std::string& title, const Buttons& buttons) {
    Close();
    std::shared_ptr<Quenbrook::UI::Dialog> dialog = Make();
    // Weak, so that the buttons handed to the dialog cannot keep it alive in a cycle.
    std::weak_ptr<Quenbrook::UI::Dialog> weak = dialog;
    std::weak_ptr<int> alive = alive_;
    std::vector<Quenbrook::UI::DialogButton> dialogButtons;
    for (const auto& [text, action] : buttons) {
        // The action is copied into the closure, as `buttons` is only borrowed for this call.
        dialogButtons.emplace_back(text, [weak, alive, action = action] {
            if (auto open = weak.lock()) {
                open->Close();
            }
            // Tested apart from the closing: with the owner gone the dialog still closes, but the
            // action, which may point into the owner, is skipped.
            if (action && !alive.expired()) {
                action();
            }
        });
    }
    dialog->Show(message, title, dialogButtons);
    dialog_ = std::move(dialog);
}

void ScreenDialog::Show(const std::string& message, const std::string& titleKey, const Buttons& buttons) {
    Buttons texts;
    for (const auto& [key, action] : buttons) {
        texts.emplace_back(Text(key), action);
    }
    // An empty title key is passed on as an empty title and is not looked up.
    ShowTexts(message, titleKey.empty() ? "" : Text(titleKey), texts);
}

void ScreenDialog::ShowKeys(const std::string& messageKey, const std::string& titleKey,
                            const Buttons& buttons) {
    Show(Text(messageKey), titleKey, buttons);
}

void ScreenDialog::Close() {
    if (dialog_) {
        dialog_->Close();
        dialog_.reset();
    }
}

Quenbrook::UI::Dialog* ScreenDialog::Open() const {
    // A button closes the dialog without clearing dialog_, so a held pointer does not prove that
    // it is on screen; its base object must exist too.
    return dialog_ && dialog_->baseObject.Get() ? dialog_.get() : nullptr;
}
