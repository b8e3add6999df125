// The once-per-process start-up: languages, logging, archives, audio, input, UI events, loader rules, the
// Twitter kit's start-up object and the player's save data.
#pragma once

#include <functional>

#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Engine;
}  // namespace Quenbrook::Platform

class Bootstrap {
  public:
    // Set when the whole sequence has run; a failure leaves it unset, so the next scene start runs it again.
    static inline bool Initialized = false;
    // The persistent object that routes input to the controls, once created; made again when it is gone.
    static inline Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> eventSystem;
    // The Twitter login kit's start-up component, once created; made again when it is gone.
    static inline Quenbrook::Platform::Ref<Quenbrook::Platform::Component> twitterInit;

    // The frame loop whose input the event object routes to the controls (null: none, as in tools).
    static inline Quenbrook::Platform::Engine* engine = nullptr;
    // Adds the Twitter login kit's start-up component to the given object; installed by the online
    // services (until then no such object is made).
    static inline std::function<Quenbrook::Platform::Component*(Quenbrook::Platform::GameObject&)>
        twitterKitStartup;

    // Whether the start-up routes the engine's log to the game's log file; the tools keep their own.
    static inline bool routeLog = true;

    // The whole sequence; returns at once once Initialized is set. Failures propagate.
    static void Initialize();
    // The game's three languages in their index order; the tools that read scripts need them alone.
    static void InitializeLanguages();

  private:
    static void InitializeLog();
    static void InitializeAssetBundles();
    static void InitializeAudio();
    static void InitializeEventSystem();
    static void InitializeAssetLoader();
    static void InitializeTwitter();
    static void InitializeUser();
};
