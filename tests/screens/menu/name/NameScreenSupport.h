// The name entry's parts as the tests look at them and type into them, for any fixture that runs the game
// with scripted input.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "platform/engine/InputBackend.h"
#include "platform/engine/InputEvent.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screens/menu/DialogProbe.h"
#include "screens/menu/name/NameController.h"

namespace Quenbrook::Testing {

// Keeps no state: each helper looks the scene up again by NameController::SCENE_NAME, so what it
// returns is good while that scene stays loaded. IsOpen alone may be asked before the scene is
// there or after it has gone; the others dereference what they find. Type and Erase just queue
// events in the scripted input, and the caller has to run a frame before reading the field.
class NameScreen {
  public:
    static bool IsOpen() {
        Platform::Scene* scene = Platform::SceneLoader::GetSceneByName(NameController::SCENE_NAME);
        return scene && scene->IsLoaded();
    }
    static NameController& Controller() {
        return *dynamic_cast<NameController*>(
            SceneManager::GetSceneMain(NameController::SCENE_NAME)->controller());
    }
    static Platform::GameObject* Object(const std::string& path) {
        return Platform::SceneLoader::GetSceneByName(NameController::SCENE_NAME)->FindObject(path);
    }
    static Platform::InputField& Field() {
        return *Object("NameCanvas/NameField")->GetComponent<Platform::InputField>();
    }
    static std::string Shown(const char* child) {
        return Object(std::string("NameCanvas/NameField/") + child)
            ->GetComponent<Platform::Text>()
            ->text.str();
    }
    // The point to tap, taken from the object's current rectangle, so a test does not depend on
    // the layout's numbers.
    static Platform::Vector2 Centre(const std::string& path) {
        return Object(path)->Transform().WorldRect().center();
    }

    static std::string DialogMessage() { return DialogProbe::Message(Controller().OpenDialog()); }
    static std::string DialogTitle() { return DialogProbe::Title(Controller().OpenDialog()); }
    static std::vector<std::string> DialogButtons() {
        return DialogProbe::Buttons(Controller().OpenDialog());
    }
    // Finds the button by its label, so the text must be in the language the dialog is shown in.
    static Platform::Vector2 DialogButton(const std::string& text) {
        return DialogProbe::ButtonCentre(Controller().OpenDialog(), text);
    }

    // What the platform sends while the player types `reading` with the IME and commits `text` (the
    // field must have the focus).
    static void Type(Platform::ScriptedInputBackend& input, const std::string& text,
                     const std::string& reading = "") {
        if (!reading.empty()) {
            input.Push(Platform::InputEvent::Composition(reading, 1));
        }
        // Ends the composition before the text is committed, so the reading does not stay in the
        // field beside it. It is sent without a reading too.
        input.Push(Platform::InputEvent::Composition(""));
        input.Push(Platform::InputEvent::Text(text));
    }
    // Backspace `count` times.
    static void Erase(Platform::ScriptedInputBackend& input, int count) {
        // Backspace removes what stands before the caret, so callers press End first to clear the
        // whole field.
        for (int i = 0; i < count; ++i) {
            input.Push(
                Platform::InputEvent::Key(Platform::InputEventType::KeyDown, Platform::KeyCode::Backspace));
        }
    }
};

}  // namespace Quenbrook::Testing
