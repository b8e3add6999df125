// The plain message dialog of the start screens, one at a time, in the player's main language.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quenbrook::UI {
class Dialog;
}

// The start screens come before the game's own dialog pictures may be trusted, so they show the plain
// dialog; its buttons get a tinted picture of their own, as the plain dialog has none. Every button closes
// the dialog before its action runs; an action never runs after the owner is gone.
class StartDialog {
  public:
    // The text key of a button and what it does after the dialog closed (nothing: it only closes).
    using Buttons = std::vector<std::pair<std::string, std::function<void()>>>;

    StartDialog() = default;
    ~StartDialog();
    StartDialog(const StartDialog&) = delete;
    StartDialog& operator=(const StartDialog&) = delete;

    // Texts already in the language to show; an empty title shows none. A dialog still open is closed first.
    void Show(const std::string& message, const std::string& title, const Buttons& buttons);
    // The text keys looked up in the main language; an empty title key shows no title.
    void ShowKeys(const std::string& messageKey, const std::string& titleKey, const Buttons& buttons);
    void Close();
    // The dialog on screen; null when none is.
    Quenbrook::UI::Dialog* Open() const;

  private:
    std::shared_ptr<Quenbrook::UI::Dialog> dialog_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
