// The scene names and shared keys of the start screens, and the change to the next one.
#pragma once

#include <string>

class ScreenDialog;

namespace StartScenes {

inline constexpr const char* INITIALIZE = "Initialize";
inline constexpr const char* TITLE = "Title";
inline constexpr const char* LANGUAGE_SELECT = "LanguageSelect";
inline constexpr const char* EULA = "Eula";
inline constexpr const char* DOWNLOAD = "Download";
inline constexpr const char* HOME = "Home";
inline constexpr const char* SCENARIO_MAIN = "ScenarioMain";
inline constexpr const char* ACCOUNT_CONNECT = "AccountConnect";

// "The screen {0} could not be opened." with the scene's name.
inline constexpr const char* ID_SCENE_MISSING = "0001-0001";

// Loads `sceneName` as the only scene with the fade. A scene this build does not have is logged ("scene
// not found. name = ...") and told in `dialog`, with one button that closes it; the screen stays.
// Returns whether the load was asked for.
bool Load(const std::string& sceneName, ScreenDialog& dialog, bool fade = true);

}  // namespace StartScenes
