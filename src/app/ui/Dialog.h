// The modal message dialog built entirely in code: a title, a message and buttons over a darkened screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"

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

// Keep the dialog alive (a shared_ptr captured by the button actions does) until it is closed. Its objects
// may go first (with their scene): they are kept by id and every use checks them.
class Dialog {
  public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float BUTTON_SPACING = 50;

    Dialog() = default;
    // Detaches from the message's size notification when the objects outlive this dialog object.
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    Platform::Ref<Platform::GameObject> baseObject;
    Platform::Ref<Platform::GameObject> overlay;
    Platform::Ref<Platform::GameObject> window;
    Platform::Ref<Platform::GameObject> title;
    Platform::Ref<Platform::GameObject> message;
    Platform::Ref<Platform::GameObject> buttonGroup;
    std::vector<Platform::Ref<Platform::GameObject>> button;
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

    // Fits the button row and the window around the message (runs when the message changed size); nothing
    // when a part of the dialog is gone.
    void Resize();

  protected:
    virtual void PreInitialize() {}
    virtual void PostInitialize() {}
    std::shared_ptr<Platform::Font> GetFont() const;

  private:
    Platform::GameObject& BuildBase();
    Platform::GameObject& BuildWindow(Platform::GameObject& base);
    void BuildTitle(Platform::GameObject& parent);
    void BuildMessage(Platform::GameObject& parent);
    void BuildButtons(Platform::GameObject& parent, int buttonCount);
    void Unsubscribe();

    int resizeSubscription_ = 0;
};

}  // namespace Quenbrook::UI
