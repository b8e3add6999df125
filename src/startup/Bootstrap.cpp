// The start-up sequence.
#include "startup/Bootstrap.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "app/DebugUtil.h"
#include "app/input/InputManager.h"
#include "app/localization/Localization.h"
#include "app/object/SingletonObject.h"
#include "assets/AppConfig.h"
#include "assets/Application.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetLoaderRules.h"
#include "assets/loaders/PictureLoaders.h"
#include "audio/AudioManager.h"
#include "data/StoryData.h"
#include "data/UserData.h"
#include "engine/flow/Branch.h"
#include "engine/master/Scenario.h"
#include "engine/master/Story.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "startup/EventSystemHost.h"

namespace {

using Quenbrook::Platform::Log;
using Clock = std::chrono::steady_clock;

// Brings up the game's services once, in an order where later steps build on earlier ones.
// Initialize runs and times them: languages and log come first, then archives, audio, input,
// events and the asset loaders, and the user data last. Most results live in static state of the
// services, which the screens use afterwards. The loaders and the user data both reach into the
// audio manager, so audio has to be up before them.
void LogElapsed(const std::string& step, Clock::time_point start) {
    // With the step "twitterInit" the line reads "Bootstrap.Initialize : twitterInit : elapsed
    // time=12ms"; the empty step, used for the total, leaves out the middle part.
    Log::Info("Bootstrap.Initialize : " + step + (step.empty() ? "" : " : ") +
              "elapsed time=" + DebugUtil::ElapsedMilliseconds(start) + "ms");
}

// The folder the game's executable is installed in.
std::filesystem::path InstalledDataFolder() {
    std::error_code error;
    // On Linux and Android this link points to the running executable. If it cannot be read, the
    // current directory stands in; the result is only logged.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : executable.parent_path();
}

}  // namespace

void Bootstrap::Initialize() {
    if (Initialized) {
        return;
    }
    const Clock::time_point start = Clock::now();
    DebugUtil::DumpSupportedTexture();
    InitializeLanguages();
    InitializeLog();

    Clock::time_point step = Clock::now();
    InitializeAssetBundles();
    LogElapsed("AssetBundleManager.Initialize", step);

    step = Clock::now();
    // This must stay ahead of InitializeAssetLoader, which takes the audio loaders from
    // AudioManager::Instance(), and of InitializeUser, which sets the saved volumes.
    InitializeAudio();
    LogElapsed("AudioManager.Initialize", step);

    step = Clock::now();
    Quenbrook::InputManager::Initialize();
    LogElapsed("InputManager.Initialize", step);

    InitializeEventSystem();

    step = Clock::now();
    InitializeAssetLoader();
    LogElapsed("InitializeAssetLoader", step);

    step = Clock::now();
    InitializeTwitter();
    LogElapsed("twitterInit", step);

    step = Clock::now();
    InitializeUser();
    LogElapsed("InitializeUser", step);

    // Set only at the end, so if a step throws, a later call goes through the sequence again. The
    // event system and a Twitter start that succeeded are then skipped by their own checks.
    Initialized = true;
    LogElapsed("", start);
}

void Bootstrap::InitializeLanguages() {
    using Quenbrook::LanguageCode;
    using Quenbrook::Localization;
    // The first argument is the language index. LanguageSelectView uses it minus one as a place in
    // its drop-down, so the indices start at 1 and leave no gap; a further language also needs an
    // entry in that view's lists. The short name becomes part of the web page addresses.
    Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
    Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
    Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
}

void Bootstrap::InitializeLog() {
    // Without routing, the log handler and the log file of an earlier run are both left alone.
    if (!routeLog) {
        return;
    }
    // Deleted before the handler is set, so that messages routed from here on are not removed with
    // the old file.
    DebugUtil::DeleteLogFile();
    Log::SetHandler([](Quenbrook::Platform::LogType type, std::string_view message) {
        DebugUtil::HandleLog(message, "", type);
    });
}

void Bootstrap::InitializeAssetBundles() {
    using Quenbrook::AssetBundleManager;
    using Quenbrook::Platform::Paths;
    // This path is also the target of the packaged archive copy, so it has to be set before the
    // first scene starts that routine.
    AssetBundleManager::assetBundlePath = AppConfig::assetBundlePath();
    AssetBundleManager::password = AppConfig::assetBundlePassword();
    AssetBundleManager::salt = AppConfig::assetBundleSalt();
    // The cipher settings are secrets: only the folders are logged.
    Log::Info("dataPath : " + InstalledDataFolder().string() + "\n" +
              "persistentDataPath : " + Paths::PersistentDataPath().string() + "\n" +
              "streamingAssetsPath : " + Paths::PackagedDataPath().string() + "\n" +
              "assetBundlePath : " + AssetBundleManager::assetBundlePath);
}

void Bootstrap::InitializeAudio() {
    // The music and effect volumes here hold only until InitializeUser replaces them with the
    // player's saved ones.
    Quenbrook::AudioManagerSetting setting;
    setting.voice().channel = 0;
    setting.bgm().volume = 0.05f;
    setting.se().channel = 4;
    setting.se().volume = 0.1f;
    Quenbrook::AudioManager::Initialize(&setting);
}

void Bootstrap::InitializeEventSystem() {
    // The object outlives scene changes, so one made earlier is still in use and must not get a
    // twin.
    if (eventSystem) {
        return;
    }
    Quenbrook::Platform::GameObject* object = Quenbrook::Platform::GameObject::Create("EventSystem");
    object->AddComponent<Quenbrook::EventSystemHost>(engine);
    // The start screens load each scene as the only one, which would otherwise destroy this object
    // with the scene it was created in.
    Quenbrook::Platform::SceneLoader::DontDestroyOnLoad(object);
    eventSystem = object;
}

void Bootstrap::InitializeAssetLoader() {
    using namespace Quenbrook;
    using Object::SingletonObject;
    // The rules are installed on the shared loader instances, so code that fetches a loader later
    // finds them there. They have to be in place before the first asset is loaded through it.
    AssetLoaderRules::Install(SingletonObject<BackgroundImpl>::Instance(), AssetLoaderRules::Background());
    AssetLoaderRules::Install(SingletonObject<CharacterImpl>::Instance(), AssetLoaderRules::Character());
    AssetLoaderRules::Install(SingletonObject<CutinImpl>::Instance(), AssetLoaderRules::Cutin());
    AssetLoaderRules::Install(SingletonObject<SteelImpl>::Instance(), AssetLoaderRules::Steel());
    AudioManager& audio = AudioManager::Instance();
    // Each of the three audio loaders may be absent; its rules are then skipped and the others
    // still get theirs.
    if (audio.bgmAssetLoader) {
        AssetLoaderRules::Install(*audio.bgmAssetLoader, AssetLoaderRules::Bgm());
    }
    if (audio.seAssetLoader) {
        AssetLoaderRules::Install(*audio.seAssetLoader, AssetLoaderRules::Se());
    }
    if (audio.voiceAssetLoader) {
        AssetLoaderRules::Install(*audio.voiceAssetLoader, AssetLoaderRules::Voice());
    }
    AssetLoaderRules::Install(NovelEngine::MasterEx::StoryImpl::Instance(), AssetLoaderRules::Story());
    AssetLoaderRules::Install(NovelEngine::MasterEx::ScenarioImpl::Instance(), AssetLoaderRules::Scenario());
}

void Bootstrap::InitializeTwitter() {
    // No startup function means that nothing is created, and one that already succeeded is not run
    // again.
    if (twitterInit || !twitterKitStartup) {
        return;
    }
    Quenbrook::Platform::GameObject* object = Quenbrook::Platform::GameObject::Create("TwitterKit");
    Quenbrook::Platform::SceneLoader::DontDestroyOnLoad(object);
    // The object is marked to survive scene changes before the startup function receives it.
    twitterInit = twitterKitStartup(*object);
}

void Bootstrap::InitializeUser() {
    // This hook and the next are set before UserData is initialized and loaded, so they are in
    // place for anything that asks for them during that.
    UserData::systemLanguage = [] { return static_cast<int>(Quenbrook::Application::systemLanguage()); };
    // A loaded story's intimacy total is asked for before any chapter runs (the chapter select screen).
    Quenbrook::NovelEngine::Data::StoryData::branchPoints =
        &Quenbrook::NovelEngine::Command::Branch::GetPoint;
    UserData::Initialize();
    UserData::Load(0);
    // The volumes are read after Load, so they are the player's and not the defaults. Either
    // source may be null, and its volume is then left alone.
    if (Quenbrook::AudioMultiSource* bgm = Quenbrook::AudioManager::BGM()) {
        bgm->SetVolume(UserData::global.bgmVolume);
    }
    if (Quenbrook::AudioMultiSource* se = Quenbrook::AudioManager::SE()) {
        se->SetVolume(UserData::global.seVolume);
    }
}
