// What the scenario screen hands to the interpreter when a scenario starts.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptLine.h"
#include "engine/command/AbstractCommand.h"

namespace Quenbrook::Platform {
class GameObject;
class Text;
}  // namespace Quenbrook::Platform

namespace Quenbrook::NovelEngine::Data {
class CharacterSlotData;
}

namespace Quenbrook::NovelEngine {

using RestoreRoutine = std::function<void(const ScriptLine& line)>;

struct NovelManagerArgs {
    int charId = 0;
    int storyId = 0;
    int scenarioId = 0;
    std::shared_ptr<const ScriptData> scenarioData;
    // Where the script's lines stand in their file, so that errors name the file and line; may be empty.
    std::shared_ptr<const ScriptSource> scenarioSource;
    EventHandler onPlayComplete;  // once, when the script has run to its end
    EventHandler onStopAutoPlay;  // forward, rewind or auto play stopped by itself
    // A line that failed where no caller can catch it: in a timer, a routine or an animation's end, run
    // by the frame loop. Empty: the error leaves to the frame loop, which logs it.
    std::function<void(const std::exception& error)> onError;
    // (branchId, jump labels, option texts in the current language)
    std::function<void(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&)>
        showBranchMenu;
    std::function<void()> hideBranchMenu;
    std::function<void(bool)> showUIFrame;
    std::function<void()> showNameScreen;
    std::function<bool(const std::vector<std::string>&)> checkNameValidate;  // stored, never called here
    std::function<void()> hideNameScreen;                                    // may be empty
    Data::CharacterSlotData* userData = nullptr;  // the interpreter takes the live game's own record
    std::vector<Platform::GameObject*> parentCanvas;
    Platform::GameObject* nameBakground = nullptr;  // the name plate's background (spelled so)
    Platform::GameObject* scenarioMask = nullptr;   // may be empty
    Platform::Text* namePlate = nullptr;
    Platform::Text* messageBox = nullptr;
    std::map<std::string, RestoreRoutine> restoreMethod;  // replaces or adds to the built-in routines
};

}  // namespace Quenbrook::NovelEngine
