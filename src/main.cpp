// The game's entry point: reads the command line and runs the game on the first scene.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <SDL.h>

#include "startup/GameRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(Quenbrook::GameUsage().c_str(), stdout);
            return 0;
        }
    }
    // SDL's drivers are shut down on every way out, so that they leave nothing behind.
    struct SdlShutdown {
        ~SdlShutdown() { SDL_Quit(); }
    } sdlShutdown;
    try {
        return Quenbrook::RunGame(Quenbrook::ParseGameArguments(args));
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "quenbrook: %s\n%s", error.what(), Quenbrook::GameUsage().c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quenbrook: %s\n", error.what());
        return 1;
    }
}
