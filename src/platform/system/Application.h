// Process-level application state: quitting and which platform the game runs on.
#pragma once

namespace Quenbrook::Platform {

enum class RuntimePlatform { Linux, Android, Web, Windows, MacOS };

class Application {
  public:
    // Asks the frame loop to stop after the current frame (the loop saves preferences on the way out).
    static void Quit() { quitRequested_ = true; }
    static bool IsQuitRequested() { return quitRequested_; }
    // Withdraws a quit request; the frame loop does this in Init.
    static void CancelQuit() { quitRequested_ = false; }

    // The platform the build targets, unless overridden (tests use Android to exercise the back key).
    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform value) { platform_ = value; }
    static RuntimePlatform BuildPlatform();

  private:
    static inline bool quitRequested_ = false;
    static inline RuntimePlatform platform_ = BuildPlatform();
};

inline RuntimePlatform Application::BuildPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::Web;
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#else
    return RuntimePlatform::Linux;
#endif
}

}  // namespace Quenbrook::Platform
