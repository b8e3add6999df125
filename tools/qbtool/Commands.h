// The subcommands of qbtool: each takes its arguments (after the subcommand's name) and returns the exit
// status.
#pragma once

#include <string>
#include <vector>

using CommandArgs = std::vector<std::string>;

int RunArchive(const CommandArgs& args);     // archive pack|list|extract
int RunImage(const CommandArgs& args);       // image RECIPE OUT.png
int RunLint(const CommandArgs& args);        // lint: check scripts without playing them
int RunPlay(const CommandArgs& args);        // play: a headless playthrough
int RunRoutes(const CommandArgs& args);      // routes: every combination of choices through a story
int RunSave(const CommandArgs& args);        // save decrypt|encrypt
int RunScreenshot(const CommandArgs& args);  // screenshot SCENE OUT.png
int RunSynth(const CommandArgs& args);       // synth RECIPE OUT.ogg
int RunWrap(const CommandArgs& args);        // wrap: line breaking of a text control
