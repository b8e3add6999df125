// The message dialog a screen keeps: one at a time, texts in the main language by key, and buttons that
// close the dialog before they act. The owner keeps it by value; once the owner is gone, the dialog closes
// and a button left on screen does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quenbrook::UI {
class Dialog;
}

class ScreenDialog {
  public:
    enum class Look {
        Game,         // the game's dialog, with the common dialog and button pictures
        Plain,        // the base dialog, without the game's pictures
        PlainTinted,  // the base dialog with tinted buttons: for the start screens, before the archives
                      // may be trusted
    };
    // A button's text (or text key, see below) and what it does after the dialog closed (empty: nothing).
    using Buttons = std::vector<std::pair<std::string, std::function<void()>>>;

    explicit ScreenDialog(Look look = Look::Game) : look_(look) {}
    ~ScreenDialog();
    ScreenDialog(const ScreenDialog&) = delete;
    ScreenDialog& operator=(const ScreenDialog&) = delete;

    // The look of the dialogs shown from now on.
    void SetLook(Look look) { look_ = look; }

    // Every Show closes a dialog still open first; an empty title shows none.
    // Texts already in the language to show, the buttons' too.
    void ShowTexts(const std::string& message, const std::string& title, const Buttons& buttons);
    // `message` a text; the title and the buttons' texts are keys looked up in the main language.
    void Show(const std::string& message, const std::string& titleKey, const Buttons& buttons);
    // Every text a key looked up in the main language.
    void ShowKeys(const std::string& messageKey, const std::string& titleKey, const Buttons& buttons);
    void Close();
    // The dialog on screen; null when none is.
    Quenbrook::UI::Dialog* Open() const;

    // The interface text of `key` in the player's main language.
    static std::string Text(const std::string& key);

  private:
    std::shared_ptr<Quenbrook::UI::Dialog> Make() const;

    Look look_;
    std::shared_ptr<Quenbrook::UI::Dialog> dialog_;
    // Expires with the owner, so that a dialog outliving it does not call back into it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
