// A development screen for previewing character expressions: pick a portrait from the parts table, type
// a parts code, and see the figure dressed with it at the size and place the scenario uses, enlarged or
// reduced in steps of a tenth. No screen of the game leads here.
#pragma once

#include <string>

#include "app/ControllerBase.h"
#include "app/ModelBase.h"
#include "app/ViewBase.h"
#include "engine/master/IndexedRows.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Dropdown;
class GameObject;
class InputField;
}  // namespace Quenbrook::Platform

class CharacterFaceController : public Quenbrook::ControllerBase<Quenbrook::NullModel, Quenbrook::NullView> {
  public:
    static constexpr const char* FIGURE = "CharacterImage";
    static constexpr const char* REMOVED_FIGURE = "CharacterImage.delete";
    static constexpr int LIST_CAPACITY = 50;
    static constexpr float START_SIZE = 1;
    static constexpr float START_POS = -180;
    static constexpr float POS_STEP = 30;  // per tenth of size, so that the feet stay where they were

    Quenbrook::Text::IndexedRows partsData;
    Quenbrook::Platform::Ref<Quenbrook::Platform::Dropdown> characterList;
    Quenbrook::Platform::Ref<Quenbrook::Platform::InputField> characterParts;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> mainCanvas;
    float imageSize = START_SIZE;
    float imagePos = START_POS;
    float lastScrollPosition = 1;

    // Reads the parts table, binds the controls, lists every portrait and shows the first.
    void Initialize() override;

    // Entry `index` of the list: its default parts code in the input, drawn.
    void OnSelectCharacter(int index);
    // The list opened by a tap scrolls back to where the last choice (other than the first) was made.
    void OnListReleased();
    // The typed parts code, drawn.
    void OnEndEdit(const std::string& parts);
    void OnSizeMinus();
    void OnSizePlus();
    // Back to full size at the start height, without a figure.
    void OnSizeReset();

    // The figure of the chosen portrait with the typed parts code. A code that does not fit the portrait
    // leaves no figure and writes the error to the log.
    void Draw();
    void RemoveFigure();
    // The chosen portrait's image code; empty when the table has none.
    std::string SelectedImage() const;
};
