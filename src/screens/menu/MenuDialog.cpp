// Showing and closing a menu screen's dialog.
#include "screens/menu/MenuDialog.h"

#include "app/Dialog.h"
#include "app/localization/Localization.h"
#include "data/UserData.h"
#include "platform/object/GameObject.h"

// Keeps one game dialog for a menu screen: Show closes the previous one, looks up the title and
// button texts, and wraps each action so that the dialog closes before it runs. A token that
// expires with the owner blocks late actions.
MenuDialog::~MenuDialog() {
    Close();
}

std::string MenuDialog::Text(const std::string& key) {
    return Quenbrook::Localization::GetText(
        key, static_cast<Quenbrook::LanguageCode>(UserData::global.mainLanguage));
}

void MenuDialog::Show(const std::string& message, const std::string& titleId, const Buttons& buttons) {
    Close();
    auto dialog = std::make_shared<Dialog>();
    std::weak_ptr<Dialog> weak = dialog;
    std::weak_ptr<int> alive = alive_;
    std::vector<Quenbrook::UI::DialogButton> dialogButtons;
    for (const auto& [textId, action] : buttons) {
        dialogButtons.emplace_back(Text(textId), [weak, alive, action = action] {
            if (auto open = weak.lock()) {
                open->Close();
            }
            if (action && !alive.expired()) {
                action();
            }
        });
    }
    // The title key is looked up even when it is empty; only the message is passed on as it
    // stands.
    dialog->Show(message, Text(titleId), dialogButtons);
    dialog_ = std::move(dialog);
}

Dialog* MenuDialog::Open() const {
    // Buttons close the dialog but leave dialog_ set, so the base object is checked as well.
    return dialog_ && dialog_->baseObject.Get() ? dialog_.get() : nullptr;
}

void MenuDialog::Close() {
    if (dialog_) {
        dialog_->Close();
        dialog_.reset();
    }
}
