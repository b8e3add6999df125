// qbtool play: a headless playthrough of a chapter or a script file, printing one line per event. The game's
// start-up runs as in the game (audio on the silent device, no window); the archives come from the content.
//
//   qbtool play [--content DIR] --char C --story S --scenario N [options]
//   qbtool play [--content DIR] --script FILE [--tables DIR] [options]
//   options: --choices 2,1,…  --start LINE  --lang jpn|eng|spa  --data DIR
//            --box-width W  --font fixed:SIZE|FONTFILE:SIZE  (the message box: 784 wide in the
//            fixed-metrics font at 28 by default, 28 full-width characters per line)
//            --every-frame  --times
//
// Events on standard output: "exec <line> <keyword>", "menu <branchId> <label>/<label>/…",
// "autosave <line>", "say <line> <speaker id or -> <text as shown, line feeds as \n>", "pause <line>",
// "choose <branchId> <option>", "complete"; with --times each begins with the frame clock in seconds.
// Frames of 1/64 s run until a text line has finished typing, then the tool taps. Only the frames in which
// something is due are run (the next typed character, a wait's or a tween's end, the end of a sound);
// --every-frame runs each one, with the same events at the same times. Without --data the saves go to a
// scratch folder that is removed when the run ends. Exit status 0 at the end of the script, 1 on an error
// (printed on standard error), 2 for bad arguments, 3 at a branch menu when no choice is left.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArchiveLinks.h"
#include "Commands.h"
#include "FontOption.h"
#include "PlayFrames.h"
#include "ScratchFolder.h"
#include "ToolOptions.h"
#include "app/localization/TextAssets.h"
#include "assets/AppConfig.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/NovelObserver.h"
#include "engine/command/CustomCommand.h"
#include "engine/master/Scenario.h"
#include "engine/master/Util.h"
#include "engine/text/Name.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"
#include "startup/Bootstrap.h"
#include "startup/GameInstall.h"

namespace {

namespace fs = std::filesystem;
namespace NE = Quenbrook::NovelEngine;

struct PlayOptions {
    fs::path content;
    std::optional<fs::path> script;
    std::optional<fs::path> tables;
    std::optional<fs::path> data;
    int charId = 1;
    int storyId = 1;
    int scenarioId = 1;
    std::deque<int> choices;
    std::optional<int> start;
    int language = 22;
    float boxWidth = 784;
    QbTool::FontChoice font{"fixed", 28};  // font-independent output; FILE:SIZE for a real font
    bool everyFrame = false;
    bool times = false;
};

// The build's demo content: <build>/content, beside <build>/tools/qbtool.
fs::path DefaultContent() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path("content") : self.parent_path().parent_path() / "content";
}

int ToInt(const std::string& text, const std::string& option) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty()) {
        throw std::invalid_argument(option + ": not a number: " + text);
    }
    return value;
}

int LanguageCode(const std::string& name) {
    if (name == "jpn") {
        return 22;
    }
    if (name == "eng") {
        return 10;
    }
    if (name == "spa") {
        return 34;
    }
    throw std::invalid_argument("--lang: expected jpn, eng or spa, got " + name);
}

// Removes every "--name" from `args`; true when there was one.
bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    return std::erase(args, name) > 0;
}

PlayOptions ParseOptions(std::vector<std::string> args) {
    using QbTool::TakeOption;
    PlayOptions options;
    options.everyFrame = TakeFlag(args, "--every-frame");
    options.times = TakeFlag(args, "--times");
    options.content = TakeOption(args, "--content").value_or(DefaultContent().string());
    if (auto value = TakeOption(args, "--script")) {
        options.script = *value;
    }
    if (auto value = TakeOption(args, "--tables")) {
        options.tables = *value;
    }
    if (auto value = TakeOption(args, "--data")) {
        options.data = *value;
    }
    const auto chapter = {TakeOption(args, "--char"), TakeOption(args, "--story"),
                          TakeOption(args, "--scenario")};
    int* fields[] = {&options.charId, &options.storyId, &options.scenarioId};
    const char* names[] = {"--char", "--story", "--scenario"};
    int given = 0;
    int index = 0;
    for (const auto& value : chapter) {
        if (value) {
            *fields[index] = ToInt(*value, names[index]);
            ++given;
        }
        ++index;
    }
    if (!options.script && given != 3) {
        throw std::invalid_argument("give --char, --story and --scenario, or --script FILE");
    }
    if (options.script) {
        options.charId = options.storyId = options.scenarioId = 1;
    }
    if (auto value = TakeOption(args, "--choices")) {
        size_t begin = 0;
        while (begin <= value->size() && !value->empty()) {
            const size_t end = std::min(value->find(',', begin), value->size());
            options.choices.push_back(ToInt(value->substr(begin, end - begin), "--choices"));
            begin = end + 1;
        }
    }
    if (auto value = TakeOption(args, "--start")) {
        options.start = ToInt(*value, "--start");
    }
    if (auto value = TakeOption(args, "--lang")) {
        options.language = LanguageCode(*value);
    }
    if (auto value = TakeOption(args, "--box-width")) {
        options.boxWidth = static_cast<float>(QbTool::ParsePositive(*value, "--box-width"));
    }
    if (auto value = TakeOption(args, "--font")) {
        options.font = QbTool::ParseFontOption(*value);
    }
    if (!args.empty()) {
        throw std::invalid_argument("unknown argument: " + args.front());
    }
    return options;
}

// Prints one event line, after the frame clock when the times are asked for.
bool printTimes = false;

[[gnu::format(printf, 1, 2)]] void Event(const char* format, ...) {
    if (printTimes) {
        std::printf("%.6f ", Quenbrook::Platform::Time::unscaledTime);
    }
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
}

class EventPrinter : public NE::NovelObserver {
  public:
    void OnLineStart(int line, const NE::ScriptLine& command, NE::PlayMode) override {
        Event("exec %d %s\n", line, command.empty() ? "" : command[0].c_str());
    }
    void OnPause(int line) override {
        PrintSay(line);
        Event("pause %d\n", line);
    }
    void OnAutoSave(int line) override { Event("autosave %d\n", line); }

  private:
    // A text line pauses once it has finished typing: the box shows its whole text then.
    static void PrintSay(int line) {
        const NE::AbstractCommand* command = NE::NovelManager::CurrentCommand();
        const Quenbrook::Platform::Text* box = NE::NovelManager::MessageBox();
        if (command == nullptr || box == nullptr ||
            (command->Keyword() != "テキスト" && command->Keyword() != "テキスト2")) {
            return;
        }
        const NE::ScriptLine& parameters = command->parameters();
        const std::string speaker = parameters.size() > 1 && !parameters[1].empty() ? parameters[1] : "-";
        std::string shown;
        for (const char c : box->text) {
            shown += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        Event("say %d %s %s\n", line, speaker.c_str(), shown.c_str());
    }
};

// The message box and the name plate of the play screen, in a box of the chosen width and font, and the
// surface the picture layers are made on.
struct TextControls {
    explicit TextControls(const PlayOptions& options) : font(QbTool::OpenFont(options.font)) {
        box = Add("MessageBox", options.boxWidth, options.font.size);
        plate = Add("NamePlate", options.boxWidth, options.font.size);
        layers = Quenbrook::Platform::GameObject::Create("Layers");
    }
    ~TextControls() {
        Quenbrook::Platform::GameObject::DestroyImmediate(&box->gameObject());
        Quenbrook::Platform::GameObject::DestroyImmediate(&plate->gameObject());
        Quenbrook::Platform::GameObject::DestroyImmediate(layers);
    }
    TextControls(const TextControls&) = delete;
    TextControls& operator=(const TextControls&) = delete;
    Quenbrook::Platform::Text* Add(const std::string& name, float width, int size) {
        Quenbrook::Platform::GameObject* object = Quenbrook::Platform::GameObject::Create(name);
        object->Transform().sizeDelta = {width, 3.5f * static_cast<float>(size)};
        Quenbrook::Platform::Text& text = object->AddComponent<Quenbrook::Platform::Text>();
        text.font = font;
        text.fontSize = size;
        return &text;
    }
    std::shared_ptr<Quenbrook::Platform::Font> font;
    Quenbrook::Platform::Text* box = nullptr;
    Quenbrook::Platform::Text* plate = nullptr;
    Quenbrook::Platform::GameObject* layers = nullptr;
};

// Tables named by a plain file in the tables folder are read from it; everything else from the archives.
void UseTables(const std::optional<fs::path>& tables) {
    Quenbrook::Text::TextAssets::SetReader([tables](const std::string& bundle,
                                                    const std::string& asset) -> std::optional<std::string> {
        if (tables && bundle == "data" && fs::is_regular_file(*tables / asset)) {
            return Quenbrook::Platform::ReadAllText(*tables / asset);
        }
        if (!Quenbrook::AssetBundleManager::Contains(bundle, asset)) {
            return std::nullopt;
        }
        return Quenbrook::AssetBundleManager::LoadAsset<Quenbrook::Platform::TextAsset>(bundle, asset)->text;
    });
}

// The game's own start-up on the given data folder, with the content's archives and the text language.
void StartUp(const PlayOptions& options, const fs::path& dataDir) {
    Quenbrook::Platform::Paths::SetPersistentDataPath(dataDir);
    Quenbrook::Platform::Paths::SetPackagedDataPath(options.content / "packaged");
    Quenbrook::InstallGame();  // the component kinds that pictures and templates are made of
    Bootstrap::Initialize();
    QbTool::LinkArchives(options.content, Quenbrook::AssetBundleManager::assetBundlePath);
    UseTables(options.tables);
    UserData::global.currentLanguage = options.language;
    if (UserData::global.userName.empty()) {
        // The name the name-entry screen offers first, so "#name#" and "主人公" show a name.
        UserData::global.userName =
            NE::Name::GetText(UserData::DEFAULT_NAME, static_cast<Quenbrook::LanguageCode>(options.language));
    }
}

// The script and where its lines stand in their file.
std::shared_ptr<NE::ScriptData> LoadScript(const PlayOptions& options, NE::ScriptSource& source) {
    if (options.script) {
        const std::string text = Quenbrook::Platform::ReadAllText(*options.script);
        std::vector<size_t> textLines;
        auto script = std::make_shared<NE::ScriptData>(
            NE::MasterEx::Util::ParseTSV(text, options.script->string(), textLines));
        source = NE::ScriptSource::FromTextLines(options.script->string(), textLines);
        return script;
    }
    return std::make_shared<NE::ScriptData>(
        NE::MasterEx::Scenario::Load(options.charId, options.storyId, options.scenarioId, source));
}

struct PendingMenu {
    std::string branchId;
    std::vector<std::string> labels;
};

// Taps through every pause once the paused command has completed, answers menus from the choices.
int Drive(PlayOptions& options, std::optional<PendingMenu>& menu, const bool& complete,
          QbTool::PlayFrames& frames) {
    // A chapter that neither ends nor waits for input within this many steps is stuck in a loop.
    constexpr long MAX_STEPS = 50'000'000;
    for (long step = 0; !complete; ++step) {
        if (step > MAX_STEPS) {
            throw std::runtime_error("the script did not end (a loop without pauses?)");
        }
        if (NE::NovelManager::GetCommandState() == NE::NovelManager::CommandState::EXECUTE) {
            frames.Step();
        } else if (menu) {
            if (options.choices.empty()) {
                Event("no choice left for menu %s\n", menu->branchId.c_str());
                return 3;
            }
            const int option = options.choices.front();
            options.choices.pop_front();
            if (option < 1 || static_cast<size_t>(option) > menu->labels.size()) {
                throw std::invalid_argument("--choices: menu " + menu->branchId + " has no option " +
                                            std::to_string(option));
            }
            const PendingMenu chosen = *menu;
            menu.reset();
            Event("choose %s %d\n", chosen.branchId.c_str(), option);
            NE::NovelManager::SelectBranchMenu(chosen.branchId, option,
                                               chosen.labels[static_cast<size_t>(option) - 1]);
        } else {
            NE::NovelManager::DoNext();
        }
    }
    return 0;
}

NE::NovelManagerArgs MakeArgs(const PlayOptions& options, std::shared_ptr<NE::ScriptData> script,
                              std::optional<PendingMenu>& menu, bool& complete,
                              const TextControls& controls) {
    NE::NovelManagerArgs args;
    args.messageBox = controls.box;
    args.namePlate = controls.plate;
    args.parentCanvas = {controls.layers};
    args.charId = options.charId;
    args.storyId = options.storyId;
    args.scenarioId = options.scenarioId;
    args.scenarioData = std::move(script);
    args.onPlayComplete = [&complete](void*, const Quenbrook::Platform::EventArgs&) {
        Event("complete\n");
        complete = true;
    };
    args.onStopAutoPlay = [](void*, const Quenbrook::Platform::EventArgs&) {};
    args.showBranchMenu = [&menu](const std::string& branchId, const std::vector<std::string>& labels,
                                  const std::vector<std::string>&) {
        std::string joined;
        for (size_t i = 0; i < labels.size(); ++i) {
            joined += (i == 0 ? "" : "/") + labels[i];
        }
        Event("menu %s %s\n", branchId.c_str(), joined.c_str());
        menu = PendingMenu{branchId, labels};
    };
    args.hideBranchMenu = [] {};
    args.showUIFrame = [](bool) {};
    args.showNameScreen = [] {};
    args.checkNameValidate = [](const std::vector<std::string>&) { return true; };
    args.hideNameScreen = [] {};
    return args;
}

int Play(PlayOptions& options) {
    std::optional<QbTool::ScratchFolder> scratch;
    if (!options.data) {
        scratch.emplace();
    }
    StartUp(options, options.data ? *options.data : scratch->Path());
    QbTool::PlayFrames frames(options.everyFrame);
    printTimes = options.times;
    EventPrinter printer;
    NE::NovelManager::observer = &printer;

    TextControls controls(options);
    std::optional<PendingMenu> menu;
    bool complete = false;
    NE::CustomCommand::Initialize();  // as the scenario screen does when it starts
    auto source = std::make_shared<NE::ScriptSource>();
    NE::NovelManagerArgs args = MakeArgs(options, LoadScript(options, *source), menu, complete, controls);
    args.scenarioSource = source;
    NE::NovelManager::Initialize(args);
    if (options.start) {
        NE::NovelManager::Skip(*options.start);
        NE::NovelManager::Restore();
    }
    NE::NovelManager::Play();
    const int status = Drive(options, menu, complete, frames);
    std::fflush(stdout);
    NE::NovelManager::observer = nullptr;
    NE::NovelManager::Destroy();
    return status;
}

}  // namespace

int RunPlay(const CommandArgs& args) {
    PlayOptions options;
    try {
        options = ParseOptions(args);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "qbtool play: %s\n", error.what());
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return Play(options);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "qbtool play: %s\n", NE::DescribeError(error).c_str());
        return 1;
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "qbtool play: unknown error\n");
        return 1;
    }
}
