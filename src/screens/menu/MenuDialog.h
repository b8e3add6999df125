// The game's dialog as the menu screens use it: texts in the main language, and buttons that close the
// dialog before they act. The owner keeps it by value; once the owner is gone, the dialog closes and a
// button left on screen does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Dialog;

class MenuDialog {
  public:
    // The interface-text key of a button's text, and what it does after the dialog closed (empty: nothing).
    using Buttons = std::vector<std::pair<std::string, std::function<void()>>>;

    MenuDialog() = default;
    ~MenuDialog();
    MenuDialog(const MenuDialog&) = delete;
    MenuDialog& operator=(const MenuDialog&) = delete;

    // Shows `message` (a text, not a key) under the title of key `titleId`; an open dialog is closed first.
    void Show(const std::string& message, const std::string& titleId, const Buttons& buttons);
    // The dialog now on screen; null when none is.
    Dialog* Open() const;
    void Close();

    // The interface text of `key` in the player's main language.
    static std::string Text(const std::string& key);

  private:
    std::shared_ptr<Dialog> dialog_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
