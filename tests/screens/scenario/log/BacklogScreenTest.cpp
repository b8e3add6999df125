// The backlog scene built from the interpreter's history, through the real scene loading and archives:
// its list in the current language, the replay line a touch chooses, scrolling and the back button.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneMain.h"
#include "app/SceneManager.h"
#include "engine/NovelManager.h"
#include "platform/engine/InputEvent.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/scenario/log/ScenarioLogController.h"
#include "screens/scenario/log/ScenarioLogModel.h"

namespace Quenbrook::Testing {
namespace {

using NovelEngine::NovelManager;
using NovelEngine::ScriptData;
using NovelEngine::ScriptLine;
using Platform::GameObject;

// The scene tests run a small script through NovelManager up to a chosen line, which fills the
// context's history, then load the log scene additively and inspect the objects it built from that
// history. The language, the run and any extra history entries must therefore come before
// OpenBacklog. Input goes through the event system or straight to a button's Press, and the result
// is read from ScenarioLogModel::line, where -1 means no line was chosen. A line number is the
// index in the script, not the position in the list. One test at model level checks the search for
// the replay line without a scene.
ScriptLine TextLine(const std::string& speaker, const std::string& ja, const std::string& en,
                    const std::string& es, const std::string& keyword = "テキスト") {
    // Column order matters: keyword, speaker, then Japanese, English and Spanish. Index 3 is thus
    // the English text, which the sizing test overwrites directly.
    return {keyword, speaker, ja, en, es};
}

// Lines 0 to 5: narration, Minato, a label, the heroine (with her name), Kai, a wait.
ScriptData Chapter() {
    return {
        TextLine("", "潮の香りがした。", "The air smelled of the sea.", "El aire olía a mar."),
        TextLine("湊", "「灯台へようこそ」", "\"Welcome to the lighthouse.\"", "«Bienvenida al faro.»"),
        {"ラベル", "again"},
        TextLine("主人公", "「#name#です」", "\"I'm #name#.\"", "«Soy #name#.»", "テキスト2"),
        TextLine("カイ", "「パンはいかが？」", "\"Some bread?\"", "«¿Un poco de pan?»"),
        {"ラベル", "end"},
    };
}

class BacklogScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Open();
        UserData::global.userName = "さくら";
    }

    // Starts the chapter and runs it silently up to `line`, as a resumed chapter does.
    void RunTo(ScriptData script, int line) {
        // Taken by value and moved, so a test can pass a temporary or keep its own script
        // unchanged.
        script_ = std::make_shared<ScriptData>(std::move(script));
        NovelEngine::NovelManagerArgs args;
        args.charId = 1;
        args.storyId = 1;
        args.scenarioId = 1;
        args.scenarioData = script_;
        NovelManager::Initialize(args);
        NovelManager::Skip(line);
    }
    void OpenBacklog() {
        // Additive loading keeps the scene underneath loaded, which the closing test relies on
        // when it looks for "Title". The frames afterwards let the load finish and the list be
        // built.
        SceneManager::LoadScene(ScenarioLogController::SCENE_NAME, false, Platform::LoadMode::Additive);
        Frames(3);
    }
    // Null once the scene is unloaded, which is how the tests detect that the backlog has closed.
    // Object, Content and Entry dereference it, so they need an open backlog.
    static Platform::Scene* Backlog() {
        return Platform::SceneLoader::GetSceneByName(ScenarioLogController::SCENE_NAME);
    }
    static GameObject* Object(const std::string& path) { return Backlog()->FindObject(path); }
    static GameObject& Content() { return *Object("LogCanvas/HistoryList/Content"); }
    static std::vector<std::string> EntryNames() {
        std::vector<std::string> names;
        for (int i = 0; i < Content().ChildCount(); ++i) {
            // A destroyed object can still be among its parent's children, so it is skipped to
            // report just the live entries, in child order.
            if (!Content().GetChild(i)->IsDestroyed()) {
                names.push_back(Content().GetChild(i)->name);
            }
        }
        return names;
    }
    static GameObject& Entry(int line) {
        // Entries are found by script line: Entry(3) looks for "HistoryNode-3", although that is
        // the third child.
        GameObject* entry =
            Content().Find(std::string(ScenarioLogController::NODE_PREFIX) + std::to_string(line));
        EXPECT_NE(entry, nullptr) << "no entry for line " << line;
        return *entry;
    }
    static Platform::Text& TextOf(GameObject& entry, const std::string& child) {
        return *entry.Find(child)->GetComponent<Platform::Text>();
    }
    static Platform::Vector2 Centre(GameObject& object) { return object.Transform().WorldRect().center(); }
    void Tap(Platform::Vector2 at) {
        // Press and release are two separate Process calls at the same point with no move between
        // them, so they form a tap and not a drag.
        Platform::EventSystem::Process(
            {Platform::InputEvent::Touch(Platform::InputEventType::PointerDown, at)});
        Platform::EventSystem::Process(
            {Platform::InputEvent::Touch(Platform::InputEventType::PointerUp, at)});
    }
    // Closes with the fade: to black, unload, back to clear.
    void WaitForClose() { Advance(2 * SceneManager::FADE_TIME + 0.2); }

    // Shared with the interpreter's arguments, and held here for the length of the test. The next
    // RunTo replaces it.
    std::shared_ptr<ScriptData> script_;
};

TEST_F(BacklogScreenTest, ListsTheTextLinesOldestFirstInTheCurrentLanguage) {
    struct Case {
        LanguageCode lang;
        std::string narration, minato, heroine, kai, minatoName;
    };
    // The script gives speakers in Japanese, so "湊" is expected as it stands in Japanese and as
    // "Minato" in the other two languages. The player's name is inserted unchanged in each of
    // them.
    const Case cases[] = {
        {LanguageCode::Japanese, "潮の香りがした。", "「灯台へようこそ」", "「さくらです」",
         "「パンはいかが？」", "湊"},
        {LanguageCode::English, "The air smelled of the sea.", "\"Welcome to the lighthouse.\"",
         "\"I'm さくら.\"", "\"Some bread?\"", "Minato"},
        {LanguageCode::Spanish, "El aire olía a mar.", "«Bienvenida al faro.»", "«Soy さくら.»",
         "«¿Un poco de pan?»", "Minato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageName(c.lang));
        SetLanguage(c.lang);
        // Initializes the interpreter anew for each language, so the history does not carry over
        // entries from the previous round.
        RunTo(Chapter(), 5);
        OpenBacklog();
        ASSERT_NE(Backlog(), nullptr);
        EXPECT_EQ(EntryNames(), (std::vector<std::string>{"HistoryNode-0", "HistoryNode-1", "HistoryNode-3",
                                                          "HistoryNode-4"}));
        EXPECT_FALSE(Entry(0).Find("NamePlate")->activeSelf());  // narration has no plate
        EXPECT_EQ(TextOf(Entry(0), "Message").text, c.narration);
        EXPECT_EQ(TextOf(Entry(1), "NamePlate").text, c.minatoName);
        EXPECT_EQ(TextOf(Entry(1), "Message").text, c.minato);
        EXPECT_EQ(TextOf(Entry(3), "NamePlate").text, "さくら");  // the heroine is the player's name
        EXPECT_EQ(TextOf(Entry(3), "Message").text, c.heroine);
        EXPECT_EQ(TextOf(Entry(4), "Message").text, c.kai);
        EXPECT_EQ(TextOf(Entry(4), "NamePlate").text, c.lang == LanguageCode::Japanese ? "カイ" : "Kai");
        EXPECT_EQ(ScenarioLogModel::line, -1);
        // Unloaded directly, without the back button and its fade, so that the next round builds a
        // new list in its own language.
        SceneManager::UnloadScene(ScenarioLogController::SCENE_NAME, false);
        Frames(2);
    }
}

TEST_F(BacklogScreenTest, EntriesAreSizedToTheirTextAndANarrationEntryIsShorter) {
    SetLanguage(LanguageCode::English);
    ScriptData script = Chapter();
    // Index 3 is the English column, matching the language set above. The text must be long enough
    // to wrap, or the height comparisons below would prove nothing.
    script[1][3] =
        "A line long enough to wrap in the list: the lighthouse keeper went on talking about the sea, the "
        "wind, "
        "the lamp and the ships that pass the cape at night, and he did not stop for a long while.";
    script[0][3] = script[1][3];  // the same text without a speaker
    RunTo(script, 5);
    OpenBacklog();
    for (int line : {0, 1, 4}) {
        GameObject& entry = Entry(line);
        Platform::Text& message = TextOf(entry, "Message");
        const float text = message.preferredHeight();
        EXPECT_FLOAT_EQ(message.Transform().rect().height, text + ScenarioLogController::MESSAGE_MARGIN)
            << line;
        // Narration has no visible plate, so its entry must not reserve room for one. For the
        // other lines the plate's height is added to the text and the two margins.
        const float plate = line == 0 ? 0 : entry.Find("NamePlate")->Transform().rect().height;
        EXPECT_FLOAT_EQ(entry.Transform().rect().height, text + ScenarioLogController::MESSAGE_MARGIN +
                                                             ScenarioLogController::ENTRY_MARGIN + plate)
            << line;
    }
    EXPECT_GT(TextOf(Entry(1), "Message").preferredHeight(), TextOf(Entry(4), "Message").preferredHeight());
    // Both entries hold the same text, so the difference in height comes from the plate alone.
    EXPECT_LT(Entry(0).Transform().rect().height, Entry(1).Transform().rect().height);
    // The message sits inside its entry, under the plate.
    const Platform::Rect entry = Entry(1).Transform().WorldRect();
    // World y grows upwards: y is a rectangle's bottom edge and yMax() its top. From bottom to top
    // the order is entry edge, message, plate, entry edge, with half a unit allowed for rounding.
    const Platform::Rect plate = Entry(1).Find("NamePlate")->Transform().WorldRect();
    const Platform::Rect message = Entry(1).Find("Message")->Transform().WorldRect();
    EXPECT_GE(message.y, entry.y - 0.5f);
    EXPECT_LE(message.yMax(), plate.y + 0.5f);
    EXPECT_LE(plate.yMax(), entry.yMax() + 0.5f);
}

TEST_F(BacklogScreenTest, ALineRunTwiceInARowIsListedOnce) {
    SetLanguage(LanguageCode::Japanese);
    RunTo(Chapter(), 4);
    NovelEngine::Context& context = *NovelManager::GetContext();
    context.history.Push(4, context.Line(4));  // run again, as after returning from the options
    context.history.Push(1, context.Line(1));  // an earlier line again, not right after itself
    OpenBacklog();
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"HistoryNode-0", "HistoryNode-1", "HistoryNode-3",
                                                      "HistoryNode-4", "HistoryNode-1"}));
}

TEST_F(BacklogScreenTest, AChapterJustStartedShowsOnlyTheLinesReadSoFar) {
    SetLanguage(LanguageCode::Japanese);
    RunTo(Chapter(), 1);
    OpenBacklog();
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"HistoryNode-0", "HistoryNode-1"}));
}

TEST_F(BacklogScreenTest, ATouchedEntryClosesTheBacklogWithItsLine) {
    SetLanguage(LanguageCode::Japanese);
    RunTo(Chapter(), 5);
    OpenBacklog();
    Tap(Centre(Entry(3)));
    // The choice is stored at the tap itself, before the fade has run, so it is checked before
    // WaitForClose.
    EXPECT_EQ(ScenarioLogModel::line, 3);
    EXPECT_EQ(NovelEngine::ScenarioScreenFlags::backlogJumpLine, 3);  // what the interpreter reads
    Tap(Centre(Entry(1)));                                            // closing already: ignored
    EXPECT_EQ(ScenarioLogModel::line, 3);
    WaitForClose();
    EXPECT_EQ(Backlog(), nullptr);
    EXPECT_NE(Platform::SceneLoader::GetSceneByName("Title"), nullptr);  // the screen underneath stays
}

TEST_F(BacklogScreenTest, TheBackButtonClosesWithoutALine) {
    SetLanguage(LanguageCode::Spanish);
    RunTo(Chapter(), 5);
    OpenBacklog();
    GameObject* back = Object("LogCanvas/BackButton");
    ASSERT_NE(back->GetComponent<Platform::Image>()->sprite, nullptr);
    back->GetComponent<Platform::Button>()->Press();
    EXPECT_EQ(ScenarioLogModel::line, -1);
    WaitForClose();
    EXPECT_EQ(Backlog(), nullptr);
    // Checked again after the unload, because closing must not set a line either.
    EXPECT_EQ(ScenarioLogModel::line, -1);
    EXPECT_EQ(NovelManager::GetContext()->currentLine, 5);  // play goes on where it was
}

TEST_F(BacklogScreenTest, TheBackKeyClosesItLikeTheBackButton) {
    RunTo(Chapter(), 5);
    OpenBacklog();
    SceneManager::KeyUpEvent.Invoke(nullptr, Platform::EventArgs{});  // Escape, or the phone's back key
    WaitForClose();
    EXPECT_EQ(Backlog(), nullptr);
    EXPECT_EQ(ScenarioLogModel::line, -1);
    EXPECT_EQ(NovelManager::GetContext()->currentLine, 5);
    // A handler still registered after the unload would run here against a scene that is gone.
    SceneManager::KeyUpEvent.Invoke(nullptr, Platform::EventArgs{});  // nobody listens once it is gone
}

TEST_F(BacklogScreenTest, TheTitleAndTheBackButtonAreInThePlayersLanguage) {
    for (const auto& [lang, suffix] :
         {std::pair{LanguageCode::Japanese, "_jpn"}, std::pair{LanguageCode::English, "_eng"},
          std::pair{LanguageCode::Spanish, "_spa"}}) {
        SetLanguage(lang);
        RunTo(Chapter(), 1);
        OpenBacklog();
        EXPECT_EQ(Object("LogCanvas/TitleImage")->GetComponent<Platform::Image>()->sprite->name,
                  std::string("TitleImage") + suffix);
        EXPECT_EQ(Object("LogCanvas/BackButton")->GetComponent<Platform::Image>()->sprite->name,
                  std::string("BackButton") + suffix);
        SceneManager::UnloadScene(ScenarioLogController::SCENE_NAME, false);
        Frames(2);
    }
}

TEST_F(BacklogScreenTest, AfterASwitchToTheSubLanguageTheLinesFollowItAndThePicturesStay) {
    // The two languages are set separately instead of through SetLanguage, so that they differ:
    // names and messages follow currentLanguage, the title picture follows mainLanguage.
    UserData::global.mainLanguage = static_cast<int>(LanguageCode::Japanese);
    UserData::global.currentLanguage = static_cast<int>(LanguageCode::English);
    RunTo(Chapter(), 5);
    OpenBacklog();
    EXPECT_EQ(TextOf(Entry(1), "NamePlate").text, "Minato");
    EXPECT_EQ(TextOf(Entry(1), "Message").text, "\"Welcome to the lighthouse.\"");
    EXPECT_EQ(Object("LogCanvas/TitleImage")->GetComponent<Platform::Image>()->sprite->name,
              "TitleImage_jpn");
}

TEST_F(BacklogScreenTest, AnEntryWhoseLineIsNoLongerATextLineReplaysFromTheNearestEarlierOne) {
    SetLanguage(LanguageCode::Japanese);
    RunTo(Chapter(), 5);
    NovelEngine::Context& context = *NovelManager::GetContext();
    // Entries of lines that an edited script has moved: one now a label, one past the script's end.
    context.history.Push(2, Chapter()[4]);
    context.history.Push(40, Chapter()[1]);
    OpenBacklog();
    Tap(Centre(Entry(40)));
    EXPECT_EQ(ScenarioLogModel::line, 4);  // the script's last text line
    WaitForClose();

    OpenBacklog();
    Tap(Centre(Entry(2)));
    EXPECT_EQ(ScenarioLogModel::line, 1);
}

TEST(ScenarioLogModelTest, ReplayLineIsTheNearestTextLineAtOrBefore) {
    const ScriptData script = {
        {"BGM再生", "1", "0"},  TextLine("", "a", "a", "a"),
        {"ラベル", "x"},        TextLine("湊", "b", "b", "b", "テキスト2"),
        {"背景表示", "1", "0"},
    };
    // Text lines are at 1 and 3. Choosing 2 or 4 steps back to them, 99 is past the end and gives
    // 3, while 0 and -1 have no text line at or before them and give 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {99, 3}, {-1, 0}};
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(ScenarioLogModel::ReplayLine(script, chosen), expected) << chosen;
    }
    // With no text line to find, in an empty script or one of labels alone, the result is 0.
    EXPECT_EQ(ScenarioLogModel::ReplayLine({}, 3), 0);
    EXPECT_EQ(ScenarioLogModel::ReplayLine({{"ラベル", "x"}, {"ラベル", "y"}}, 1), 0);
}

TEST_F(BacklogScreenTest, DraggingTheListScrollsItWithoutChoosingALine) {
    SetLanguage(LanguageCode::English);
    ScriptData script;
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        // Odd lines have a speaker and even ones are narration, so the long list mixes both entry
        // heights.
        script.push_back(
            TextLine(i % 2 ? "湊" : "", "行" + n, "Line " + n + " of the long chapter.", "Línea " + n));
    }
    RunTo(script, 29);
    OpenBacklog();
    ASSERT_EQ(EntryNames().size(), 30u);
    // Opened at the bottom: the newest entry is in view, the oldest above it.
    const Platform::Rect view = Object("LogCanvas/HistoryList")->Transform().WorldRect();
    EXPECT_TRUE(view.Contains(Centre(Entry(29))));
    EXPECT_GT(Centre(Entry(0)).y, view.yMax());
    // A normalized position of 0 is the bottom of the scroll range.
    EXPECT_NEAR(
        Object("LogCanvas/HistoryList")->GetComponent<Platform::ScrollRect>()->verticalNormalizedPosition(),
        0, 1e-3);

    const Platform::Vector2 start = Centre(Entry(29));
    const float before = Centre(Entry(29)).y;
    using Platform::InputEvent;
    using Platform::InputEventType;
    Platform::EventSystem::Process({InputEvent::Touch(InputEventType::PointerDown, start)});
    for (int step = 1; step <= 6; ++step) {
        Platform::EventSystem::Process(
            {InputEvent::Touch(InputEventType::PointerMove, {start.x, start.y - 20.0f * float(step)})});
    }
    Platform::EventSystem::Process({InputEvent::Touch(InputEventType::PointerUp, {start.x, start.y - 120})});
    EXPECT_EQ(ScenarioLogModel::line, -1);
    EXPECT_LT(Centre(Entry(29)).y, before);  // the list moved down: older lines come into view
    Frames(2);
    EXPECT_NE(Backlog(), nullptr);
}

TEST_F(BacklogScreenTest, AnEntryWithoutTheLanguagesTextStopsTheListAndTheBackButtonStillWorks) {
    SetLanguage(LanguageCode::Spanish);
    RunTo(Chapter(), 1);
    // This line ends after the Japanese column, so there is no Spanish text at index 4.
    NovelManager::GetContext()->history.Push(7, {"テキスト", "湊", "日本語だけ"});
    OpenBacklog();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("no text for the language. line=7,lang=3") != std::string::npos;
    }));
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"HistoryNode-0", "HistoryNode-1"}));
    Object("LogCanvas/BackButton")->GetComponent<Platform::Button>()->Press();
    WaitForClose();
    EXPECT_EQ(Backlog(), nullptr);
}

TEST_F(BacklogScreenTest, Screenshot) {
    SetLanguage(LanguageCode::Japanese);
    ScriptData script;
    for (int i = 0; i < 3; ++i) {
        for (const ScriptLine& line : Chapter()) {
            if (ScenarioLogModel::IsTextLine(line)) {
                script.push_back(line);
            }
        }
    }
    RunTo(script, int(script.size()) - 1);
    OpenBacklog();
    Frames(2);
    EXPECT_GT(std::filesystem::file_size(Shot("backlog")), 0u);
}

}  // namespace
}  // namespace Quenbrook::Testing
