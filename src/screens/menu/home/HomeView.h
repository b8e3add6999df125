// The home screen's view: the buttons' pictures, and a greeting by one of the five characters chosen at
// random each time the view is filled, with a message for the time of day.
#pragma once

#include <string>

#include "app/ViewBase.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class GameObject;
class Text;
}  // namespace Quenbrook::Platform

class HomeView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/home";
    static constexpr const char* FIGURE_PARENT = "HomeCharacter";
    static constexpr const char* NAME_PLATE = "NamePlate";
    static constexpr const char* MESSAGE = "Message.TextBox";
    static constexpr float FIGURE_SCALE = 0.5f;

    // The figure shown now; empty before the first fill and when it could not be made.
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> homeChar;
    // The character and text id of the greeting shown now.
    int shownCharId = 0;
    std::string shownTextId;

    HomeView();

    // Picks the character and the time band, then shows the figure, the name plate and the message.
    void OnInitView(Quenbrook::LanguageCode lang) override;
    // The figure's pictures are released with it.
    void OnDestroy() override;

    // 1 to 5 with equal chance.
    static int PickCharacter();

  private:
    void ShowFigure(const std::string& textId);
    void RemoveFigure();
    Quenbrook::Platform::Text& TextOf(const char* objectName) const;
};
