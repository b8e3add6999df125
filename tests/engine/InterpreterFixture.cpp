// The interpreter fixture's set-up and helpers.
#include "engine/InterpreterFixture.h"

#include "app/localization/Localization.h"
#include "app/localization/TextAssets.h"
#include "engine/ScenarioScreenFlags.h"
#include "engine/command/CommandClasses.h"
#include "engine/command/CommandFactory.h"
#include "engine/flow/Branch.h"
#include "engine/layer/LayerManager.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/object/GameObject.h"

namespace Quenbrook::Testing {

// Installs the fixture's members behind the interpreter's static hooks: saves, audio, observer,
// text reader and emitter finder. These hold pointers to this object, so TearDown has to clear
// each one before the members are destroyed.
void InterpreterFixture::SetUp() {
    NE::NovelManager::Destroy();
    NE::NovelSaves::Set(&saves);
    NE::NovelAudio::Set(&audio);
    NE::NovelManager::observer = &transcript;
    // Both text classes create the typing double, so a script's text line waits for a tap or
    // completes by play mode as FakeText decides.
    NE::CommandClasses::Add("Quenbrook.NovelEngine.Command.Text",
                            [] { return std::make_unique<FakeText>(); });
    NE::CommandClasses::Add("Quenbrook.NovelEngine.Command.Text2",
                            [] { return std::make_unique<FakeText>(); });
    Localization::ClearLanguages();
    Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
    Localization::AddLanguage(2, LanguageCode::English, "eng", "English");
    Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "Español");
    // The lambda reads branchTable when it is called, so a table set after SetUp is still the one
    // returned. Other bundle and asset names give nullopt.
    Text::TextAssets::SetReader([this](const std::string& bundle, const std::string& asset) {
        return bundle == "data" && asset == "branch" ? std::optional<std::string>(branchTable) : std::nullopt;
    });
    NE::Command::Branch::Clear();
    NE::Data::StoryData::branchPoints = &NE::Command::Branch::GetPoint;  // as the start-up installs it
    // Hands out pointers into the map. std::map keeps its elements in place, so adding another
    // emitter later does not invalidate them; an unknown name gives null.
    Effect::SetFinder([this](std::string_view name) -> WeatherEmitter* {
        auto found = emitters.find(std::string(name));
        return found == emitters.end() ? nullptr : &found->second;
    });
    NE::ScenarioScreenFlags::Reset();
    Platform::Time::Reset();

    args.charId = 1;
    args.storyId = 1;
    args.scenarioId = 1;
    args.onPlayComplete = [this](void*, const Platform::EventArgs&) { Events().push_back("complete"); };
    args.onStopAutoPlay = [this](void*, const Platform::EventArgs&) { Events().push_back("stop"); };
    // Joins each label with the text at the same index, so labels A, B with texts x, y for b1 give
    // "menu b1 A=x/B=y". There must be at least as many texts as labels.
    args.showBranchMenu = [this](const std::string& id, const std::vector<std::string>& labels,
                                 const std::vector<std::string>& texts) {
        std::string line = "menu " + id;
        for (size_t i = 0; i < labels.size(); ++i) {
            line += (i == 0 ? " " : "/") + labels[i] + "=" + texts[i];
        }
        Events().push_back(line);
    };
    args.hideBranchMenu = [this] { Events().push_back("hide menu"); };
    args.showUIFrame = [this](bool show) { Events().push_back(show ? "ui on" : "ui off"); };
    args.showNameScreen = [this] { Events().push_back("name screen"); };
}

// The interpreter goes first, while the saves, audio and observer it was given are still
// installed.
void InterpreterFixture::TearDown() {
    NE::NovelManager::Destroy();
    NE::LayerManager::Destroy();
    if (Platform::GameObject* canvas = Platform::GameObject::FromId(canvasId)) {
        Platform::GameObject::DestroyImmediate(canvas);
    }
    Platform::GameObject::ProcessDestroys();
    Platform::Routines::StopAll();
    Platform::Tween::CancelAll();
    NE::NovelManager::observer = nullptr;
    NE::NovelSaves::Set(nullptr);
    NE::NovelAudio::Set(nullptr);
    NE::CommandFactory::Reset();
    NE::CommandClasses::Reset();
    Text::TextAssets::ResetReader();
    NE::Command::Branch::Clear();
    NE::Data::StoryData::branchPoints = nullptr;
    Effect::ResetFinder();
    Localization::ClearLanguages();
    NE::ScenarioScreenFlags::Reset();
}

// Creates the surface on first use and again if the old object is gone. The argument is set only
// on creation, so Start calls this before Initialize.
Platform::GameObject* InterpreterFixture::LayerSurface() {
    Platform::GameObject* canvas = Platform::GameObject::FromId(canvasId);
    if (canvas == nullptr) {
        canvas = Platform::GameObject::Create("Layers");
        canvasId = canvas->Id();
        args.parentCanvas = {canvas};
    }
    return canvas;
}

void InterpreterFixture::Start(const std::vector<std::string>& lines) {
    LayerSurface();
    script = std::make_shared<NE::ScriptData>(Script(lines));
    args.scenarioData = script;
    NE::NovelManager::Initialize(args);
    // Drops what Initialize recorded, so a test sees only the calls and events that follow.
    audio.calls.clear();
    Take();
}

void InterpreterFixture::Run(const std::vector<std::string>& lines) {
    Start(lines);
    NE::NovelManager::Play();
}

void InterpreterFixture::Advance(double seconds, double step) {
    // The small tolerance absorbs rounding in the summed steps, which could otherwise add a frame.
    // A duration that is no multiple of the step rounds up: 0.11 at 0.05 runs three frames. The
    // step must be positive or the loop does not end.
    for (double passed = 0; passed < seconds - 1e-9; passed += step) {
        Platform::Time::Advance(step);
        Platform::Routines::ResumeFrame();
        Platform::Tween::Update(step, step);
    }
}

std::vector<std::string> InterpreterFixture::Take() {
    // Copies from the index where the last call ended. The transcript itself keeps its lines, so
    // removing entries from it would leave that index wrong.
    std::vector<std::string> result(Events().begin() + static_cast<long>(taken), Events().end());
    taken = Events().size();
    return result;
}

}  // namespace Quenbrook::Testing
