// The character select screen's buttons.
#include "screens/menu/characterselect/CharacterSelectController.h"

#include "screens/menu/characterhome/CharacterHomeModel.h"

// Wires every button to a scene change made through route_. A character's tap does not set the
// model itself but hands Open a callback that does.
void CharacterSelectController::Initialize() {
    ScreenRoute::BindButton(*this, "BackButton", [this] { OnBackButtonClick(); });
    // The number is captured by value, so each button keeps its own after the loop has ended.
    for (int charId = 1; charId <= CharacterSelectView::CHARACTER_COUNT; ++charId) {
        ScreenRoute::BindButton(*this, "Button0" + std::to_string(charId),
                                [this, charId] { OnCharacterClick(charId); });
    }
}

void CharacterSelectController::OnBackButtonClick() {
    route_.Open("Home", true, Quenbrook::Platform::LoadMode::Single);
}

void CharacterSelectController::OnCharacterClick(int charId) {
    route_.Open("CharacterHome", true, Quenbrook::Platform::LoadMode::Single,
                [charId] { CharacterHomeModel::charId = charId; });
}
