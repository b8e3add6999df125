// The start screens' dialog.
#include "screens/title/StartDialog.h"

#include <cstdint>

#include "app/localization/Localization.h"
#include "app/ui/Dialog.h"
#include "data/UserData.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace {

// Shows a message with buttons, replacing whatever dialog was shown before. ShowKeys turns text
// keys into texts and passes them to Show, which wraps each button's action so that the dialog
// closes first. dialog_ owns the dialog, and alive_ exists only so that the wrapped actions can
// tell whether their owner is still there.
constexpr uint32_t BUTTON_ARGB = 0xFFE3D3E8;

}  // namespace

StartDialog::~StartDialog() {
    Close();
}

void StartDialog::Show(const std::string& message, const std::string& title, const Buttons& buttons) {
    Close();
    auto dialog = std::make_shared<Quenbrook::UI::Dialog>();
    dialog->setting.buttonImage = Quenbrook::Platform::Sprite::Create(
        Quenbrook::Platform::Texture::Solid(4, 4, BUTTON_ARGB, "start_dialog_button"));
    // The dialog holds the button callbacks, so a shared pointer to it inside them would form a
    // cycle that keeps it from being freed.
    std::weak_ptr<Quenbrook::UI::Dialog> weak = dialog;
    std::weak_ptr<int> alive = alive_;
    std::vector<Quenbrook::UI::DialogButton> dialogButtons;
    for (const auto& [text, action] : buttons) {
        dialogButtons.emplace_back(text, [weak, alive, action = action] {
            // Closing first leaves the screen free for an action that shows the next dialog.
            if (auto open = weak.lock()) {
                open->Close();
            }
            // Actions may refer to the owner, so they are skipped once alive_ went away with it.
            if (action && !alive.expired()) {
                action();
            }
        });
    }
    dialog->Show(message, title, dialogButtons);
    dialog_ = std::move(dialog);
}

void StartDialog::ShowKeys(const std::string& messageKey, const std::string& titleKey,
                           const Buttons& buttons) {
    using Quenbrook::Localization;
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage);
    Buttons texts;
    for (const auto& [key, action] : buttons) {
        texts.emplace_back(Localization::GetText(key, lang), action);
    }
    // An empty title key is passed on as an empty title and not looked up.
    Show(Localization::GetText(messageKey, lang),
         titleKey.empty() ? "" : Localization::GetText(titleKey, lang), texts);
}

void StartDialog::Close() {
    if (dialog_) {
        dialog_->Close();
        dialog_.reset();
    }
}

Quenbrook::UI::Dialog* StartDialog::Open() const {
    // A button closes the dialog without resetting dialog_, so the pointer alone does not tell
    // whether it is still on screen; its base object does.
    return dialog_ && dialog_->baseObject.Get() ? dialog_.get() : nullptr;
}
