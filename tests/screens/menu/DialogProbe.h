// What a menu screen's open dialog shows, and where its buttons are, for the screens' tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/Dialog.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Testing {

class DialogProbe {
  public:
    // The texts of the dialog's message and title; empty without a dialog.
    static std::string Message(UI::Dialog* dialog) { return TextOf(dialog, &UI::Dialog::message); }
    static std::string Title(UI::Dialog* dialog) { return TextOf(dialog, &UI::Dialog::title); }
    // Its buttons' texts in order; empty without a dialog.
    static std::vector<std::string> Buttons(UI::Dialog* dialog) {
        std::vector<std::string> texts;
        for (Platform::GameObject* button : ButtonObjects(dialog)) {
            texts.push_back(ButtonText(*button));
        }
        return texts;
    }
    // The centre of the button with that text; the test fails when there is none.
    static Platform::Vector2 ButtonCentre(UI::Dialog* dialog, const std::string& text) {
        for (Platform::GameObject* button : ButtonObjects(dialog)) {
            if (ButtonText(*button) == text) {
                return button->Transform().WorldRect().center();
            }
        }
        ADD_FAILURE() << "no dialog button " << text;
        return {-100, -100};
    }

    // Presses the button with that text; the test fails when there is none.
    static void Press(UI::Dialog* dialog, const std::string& text) {
        for (Platform::GameObject* button : ButtonObjects(dialog)) {
            if (ButtonText(*button) == text) {
                button->GetComponent<Platform::Button>()->Press();
                return;
            }
        }
        ADD_FAILURE() << "no dialog button " << text;
    }

  private:
    static std::string TextOf(UI::Dialog* dialog, Platform::Ref<Platform::GameObject> UI::Dialog::*part) {
        Platform::GameObject* object = dialog ? (dialog->*part).Get() : nullptr;
        return object ? object->GetComponent<Platform::Text>()->text.str() : "";
    }
    static std::vector<Platform::GameObject*> ButtonObjects(UI::Dialog* dialog) {
        std::vector<Platform::GameObject*> objects;
        if (dialog) {
            for (const auto& button : dialog->button) {
                if (Platform::GameObject* object = button.Get()) {
                    objects.push_back(object);
                }
            }
        }
        return objects;
    }
    static std::string ButtonText(Platform::GameObject& button) {
        return button.Find("Text")->GetComponent<Platform::Text>()->text.str();
    }
};

}  // namespace Quenbrook::Testing
