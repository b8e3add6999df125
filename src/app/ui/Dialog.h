// The modal message dialog built entirely in code: a title, a message and buttons over a darkened screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::UI {

struct DialogButton {
    DialogButton(std::string buttonText, std::function<void()> buttonAction,
                 std::shared_ptr<Platform::Sprite> buttonSprite = nullptr)
        : text(std::move(buttonText)), sprite(std::move(buttonSprite)), action(std::move(buttonAction)) {}

    std::string text;
    std::shared_ptr<Platform::Sprite> sprite;  // replaces the button's picture when set
    std::function<void()> action;              // run on press; expected to close the dialog
};

// Sizes in reference pixels (960 x 540).
struct DialogSetting {
    std::shared_ptr<Platform::Font> font;  // null: the engine's default font
    std::shared_ptr<Platform::Sprite> backgroundImage;
    std::shared_ptr<Platform::Sprite> buttonImage;
    float buttonWidth = 150;
    float buttonHeight = 60;
    float messageHMargin = 20;
    float messageVMargin = 30;
    float titleHeight = 50;
    float titleTopMargin = 15;
    float buttonsBottomMargin = 20;
    Platform::Color titleColor = Platform::Color::Black();
    int titleFontSize = 24;
    Platform::Color messageColor = Platform::Color::Black();
    int messageFontSize = 24;
    Platform::Color buttonColor = Platform::Color::Black();
    int buttonFontSize = 24;
};

// Keep the dialog alive (a shared_ptr captured by the button actions does) until it is closed.
class Dialog {
  public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float BUTTON_SPACING = 50;

    Dialog() = default;
    // Detaches from the message's size notification when the objects outlive this dialog object.
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    Platform::GameObject* baseObject = nullptr;
    Platform::GameObject* overlay = nullptr;
    Platform::GameObject* window = nullptr;
    Platform::GameObject* title = nullptr;
    Platform::GameObject* message = nullptr;
    Platform::GameObject* buttonGroup = nullptr;
    std::vector<Platform::GameObject*> button;
    DialogSetting setting;

    // Create, then Show().
    void Show(const std::string& messageText, const std::string& titleText,
              const std::vector<DialogButton>& buttons);
    // Builds the dialog (inactive) with the texts and one button per entry.
    void Create(const std::string& messageText, const std::string& titleText,
                const std::vector<DialogButton>& buttons);
    // Activates it; ScriptDataException "not create dialog" when it was never created.
    void Show();
    // Destroys it and everything in it.
    void Close();
    // Builds the objects for `buttonCount` buttons.
    void Initialize(int buttonCount);

    // Fits the button row and the window around the message (runs when the message changed size).
    void Resize();

  protected:
    virtual void PreInitialize() {}
    virtual void PostInitialize() {}
    std::shared_ptr<Platform::Font> GetFont() const;

  private:
    void BuildBase();
    void BuildWindow();
    void BuildTitle();
    void BuildMessage();
    void BuildButtons(int buttonCount);

    uint64_t baseId_ = 0;  // the objects may go with their scene: pointers are checked through ids
    uint64_t messageId_ = 0;
    int resizeSubscription_ = 0;
};

}  // namespace Quenbrook::UI
