// The chapter opening and ending over stepped time, on the demo's story masters and animation templates.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/localization/TextAssets.h"
#include "assets/AssetBundleManager.h"
#include "audio/AudioManager.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTestSupport.h"
#include "screens/scenario/opening/ChapterEndScript.h"
#include "screens/scenario/opening/ScenarioEndingController.h"
#include "screens/scenario/opening/ScenarioOpeningController.h"

namespace Quenbrook::Testing {
namespace {

using Platform::GameObject;
using Phase = ScenarioOpeningController::Phase;

// Runs the opening and ending controllers directly, on a bare canvas in place of the scenario
// screen. The controllers put their objects under the parent, so a test follows them by name there
// and by its child count, and completions counts the calls of the completion handler.
class ScenarioOpeningTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Open();
        // The scenario screen's animation parent: a canvas over the whole screen, above the first scene.
        GameObject* layer = GameObject::Create("LayerCanvas3");
        Platform::Canvas& canvas = layer->AddComponent<Platform::Canvas>();
        canvas.sortingOrder = 100;
        parent = layer;
    }
    // The opening goes first, while the parent that holds its objects still exists. The reader is
    // reset for the test that installs its own, since it would otherwise serve later tests.
    void TearDown() override {
        opening.reset();
        Text::TextAssets::ResetReader();
        ScreenTest::TearDown();
    }

    // The controller is stored before Start is called, so a test can still ask for its phase when
    // Start throws. A test that opens a second one resets the first and steps a frame before that,
    // or the lookups by name could find the old objects.
    void StartOpening(int charId, int storyId, int scenarioId) {
        opening = std::make_unique<ScenarioOpeningController>(charId, storyId, scenarioId, nullptr,
                                                              parent.Get(), [this] { ++completions; });
        opening->Start();
    }
    GameObject* Under(const std::string& name) const { return parent.Get()->Find(name); }
    // The live child of that name (a destroyed one counts as gone).
    GameObject* Live(const std::string& name) const {
        GameObject* found = Under(name);
        return found && !found->IsDestroyed() ? found : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        return Under(path)->GetComponent<Platform::Text>()->text;
    }

    Platform::Ref<GameObject> parent;
    std::unique_ptr<ScenarioOpeningController> opening;
    int completions = 0;
};

// The clock adds up to 0.52 s when the card is reached, 3.52 s when it is still playing, 4.02 s in
// the second wipe and 4.57 s when the opening is done. Other tests in this file pick their moments
// from this course.
TEST_F(ScenarioOpeningTest, PhasesRunInOrderOverSteppedTime) {
    SetLanguage(LanguageCode::Japanese);
    ASSERT_TRUE(AudioManager::IsPlayBGM());
    StartOpening(1, 1, 1);
    EXPECT_FALSE(AudioManager::IsPlayBGM());  // the music stops at once

    // The first wipe covers the screen over 0.5 s; the card waits behind it.
    EXPECT_EQ(opening->phase(), Phase::FirstWipe);
    ASSERT_NE(Live("slit"), nullptr);
    ASSERT_NE(Live("ChapterStart"), nullptr);
    const Platform::Rect screen = parent.Get()->Transform().WorldRect();
    EXPECT_EQ(Under("slit")->Transform().WorldRect(), screen);  // both lie over the whole parent
    EXPECT_EQ(Under("ChapterStart")->Transform().WorldRect(), screen);
    // The animator is off while the wipe still runs; otherwise part of the card would have played
    // before it can be seen.
    EXPECT_FALSE(Under("ChapterStart")->GetComponent<Platform::Animator>()->enabled);
    Advance(0.25);
    // Progress runs from 0 to 1 over the wipe's 0.5 s, so 0.25 s gives 0.5. The tolerance of 0.05
    // is 25 ms, which leaves room for time moving in whole frames.
    EXPECT_NEAR(opening->slit->AnimTime(), 0.5f, 0.05f);
    Advance(0.27);
    EXPECT_EQ(opening->phase(), Phase::Card);
    Frames(1);
    EXPECT_EQ(Live("slit"), nullptr);

    // The card plays from its start with the chapter's header and title.
    Platform::Animator& animator = *Under("ChapterStart")->GetComponent<Platform::Animator>();
    EXPECT_TRUE(animator.enabled);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(TextOf("ChapterStart/Card/ChapterText"), "第1話");
    EXPECT_EQ(TextOf("ChapterStart/Card/ChapterName"), "岬の灯台守");
    Advance(3.0);
    EXPECT_EQ(opening->phase(), Phase::Card);
    EXPECT_EQ(completions, 0);

    // Its end starts the second wipe, which uncovers the screen.
    Advance(0.5);
    EXPECT_EQ(opening->phase(), Phase::SecondWipe);
    ASSERT_NE(Live("slit"), nullptr);
    EXPECT_EQ(opening->slit->fadeType, Trasition::SlitFadeType::Transparent);
    EXPECT_EQ(completions, 0);
    Advance(0.55);
    EXPECT_EQ(opening->phase(), Phase::Done);
    EXPECT_EQ(completions, 1);
    // Destroyed objects are given a frame to leave the parent before its children are counted.
    Frames(1);
    EXPECT_EQ(parent.Get()->ChildCount(), 0);  // nothing of it remains
    Advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ScenarioOpeningTest, TheWipesAreOneSlitLeftwardsFirstOpaqueThenTransparent) {
    SetLanguage(LanguageCode::English);
    StartOpening(1, 1, 1);
    // No time passes between Start and these checks, so they see the values the wipe begins with.
    // The reference is good only as long as the controller keeps this slit.
    const Trasition::Slit& first = *opening->slit;
    EXPECT_EQ(first.fadeType, Trasition::SlitFadeType::Opaque);
    EXPECT_EQ(first.material->GetFloat("_Split"), 1.0f);
    EXPECT_EQ(first.material->GetFloat("_Reverse"), 1.0f);  // leftwards
    const Platform::Rect wipe = Under("slit")->Transform().rect();
    EXPECT_EQ(wipe.width, parent.Get()->Transform().rect().width);
    EXPECT_EQ(wipe.height, parent.Get()->Transform().rect().height);
}

TEST_F(ScenarioOpeningTest, TheCardIsInTheCurrentTextLanguage) {
    struct Case {
        LanguageCode lang;
        std::string header, title;
    };
    const Case cases[] = {
        {LanguageCode::Japanese, "第1話", "こむぎ亭の朝"},
        {LanguageCode::English, "Chapter 1", "Morning at the Wheat Inn"},
        {LanguageCode::Spanish, "Capítulo 1", "Mañana en la Posada del Trigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageName(c.lang));
        // The two languages are set apart by hand because the card has to follow the current one.
        // The first case has both on Japanese; English and Spanish are the cases that would show a
        // card wrongly taking the main language.
        UserData::global.mainLanguage = static_cast<int>(LanguageCode::Japanese);
        UserData::global.currentLanguage = static_cast<int>(c.lang);  // after a switch to the sub language
        StartOpening(2, 1, 1);
        EXPECT_EQ(TextOf("ChapterStart/Card/ChapterText"), c.header);
        EXPECT_EQ(TextOf("ChapterStart/Card/ChapterName"), c.title);
        // The old card has to be gone before the next round, or the lookup by path could read its
        // texts.
        opening.reset();
        Frames(1);
    }
}

TEST_F(ScenarioOpeningTest, AChapterWithoutAHeaderShowsTheTitleRaised) {
    // A story master of its own: chapter 1 has a title only, chapter 2 a header too.
    Text::TextAssets::SetReader(
        [](const std::string& bundle, const std::string& asset) -> std::optional<std::string> {
            if (bundle == "data" && asset == "story_09_001") {
                return "1\tscenario_09_01_001\tnone\t0/0/0\t0/0/0\t0\t灯り\tThe Light\tLa luz\n"
                       "2\tscenario_09_01_002\tnone\t0/0/0\t0/0/0\t0\t第2話|灯り\tChapter 2|The "
                       "Light\tCapítulo 2|La luz\n";
            }
            if (!AssetBundleManager::Contains(bundle, asset)) {
                return std::nullopt;
            }
            return AssetBundleManager::LoadAsset<Platform::TextAsset>(bundle, asset)->text;
        });
    SetLanguage(LanguageCode::English);
    // The chapter with a header comes first to show that its title sits somewhere else. Without
    // that, a title placed at TITLE_ALONE_Y in every case would pass.
    StartOpening(9, 1, 2);
    const float withHeader = Under("ChapterStart/Card/ChapterName")->Transform().localPosition().y;
    EXPECT_NE(withHeader, ScenarioOpeningController::TITLE_ALONE_Y);
    opening.reset();
    Frames(1);

    StartOpening(9, 1, 1);
    // The header must be emptied, not left with whatever text the card's template carries.
    EXPECT_EQ(TextOf("ChapterStart/Card/ChapterText"), "");
    EXPECT_EQ(TextOf("ChapterStart/Card/ChapterName"), "The Light");
    const Platform::Vector3 title = Under("ChapterStart/Card/ChapterName")->Transform().localPosition();
    EXPECT_EQ(title.y, ScenarioOpeningController::TITLE_ALONE_Y);
    EXPECT_EQ(title.x, 0);
}

TEST_F(ScenarioOpeningTest, AChapterMissingFromTheStoryMasterShowsNothing) {
    SetLanguage(LanguageCode::Japanese);
    // Caught by hand so that the message can be checked: it has to name the character, story and
    // scenario asked for.
    try {
        StartOpening(1, 1, 42);
        FAIL() << "no error";
    } catch (const ScriptDataException& error) {
        EXPECT_NE(std::string(error.what()).find("not found story. charId=1,storyId=1,scenarioId=42"),
                  std::string::npos)
            << error.what();
    }
    // No frame has passed since the exception, so a count of zero means that the chapter is looked
    // up before anything is created. The phase is still Idle, and the five seconds that follow
    // start nothing.
    EXPECT_EQ(parent.Get()->ChildCount(), 0);
    EXPECT_EQ(opening->phase(), Phase::Idle);
    Advance(5);
    EXPECT_EQ(completions, 0);
}

TEST_F(ScenarioOpeningTest, AnOpeningLeftHalfWayRemovesItselfAndNeverCompletes) {
    SetLanguage(LanguageCode::Japanese);
    for (const double leftAfter : {0.2, 1.5, 4.1}) {  // in the first wipe, on the card, in the second wipe
        SCOPED_TRACE(leftAfter);
        StartOpening(1, 1, 1);
        Advance(leftAfter);
        // Destroying the controller is the only way these openings are stopped, so its destructor
        // has to take away the wipe and the card in whichever phase it is.
        opening.reset();
        Frames(1);
        EXPECT_EQ(parent.Get()->ChildCount(), 0);
        // Longer than a whole opening, which takes about 4.6 s, so a completion still pending
        // would show up here.
        Advance(5);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(ScenarioOpeningTest, TheOwnerMayDropTheOpeningWhenItCompletes) {
    SetLanguage(LanguageCode::Japanese);
    // The handler destroys the very controller that is calling it. The controller must therefore
    // make this call its last act and touch none of its members afterwards.
    opening = std::make_unique<ScenarioOpeningController>(1, 1, 1, nullptr, parent.Get(), [this] {
        ++completions;
        opening.reset();  // as the scenario screen moves on to its loading screen
    });
    opening->Start();
    Advance(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(opening, nullptr);
    Frames(1);
    EXPECT_EQ(parent.Get()->ChildCount(), 0);
}

TEST_F(ScenarioOpeningTest, ScreenshotOfTheCard) {
    SetLanguage(LanguageCode::Japanese);
    StartOpening(1, 1, 1);
    Advance(0.3);
    Shot("opening_wipe");
    // This makes 2.1 s in all, well inside the card. The next step reaches 3.4 s, still ahead of
    // the second wipe.
    Advance(0.2 + 1.6);
    ASSERT_EQ(opening->phase(), Phase::Card);
    EXPECT_GT(std::filesystem::file_size(Shot("opening_card")), 0u);
    Advance(1.3);  // the card fades to black before the second wipe
    Shot("opening_card_fading");
}

TEST_F(ScenarioOpeningTest, TheEndingShowsTheTextOfTheCurrentLanguageAndItsBlackScreenStays) {
    const std::pair<LanguageCode, int> cases[] = {
        {LanguageCode::Japanese, 0}, {LanguageCode::English, 1}, {LanguageCode::Spanish, 2}};
    for (const auto& [lang, shown] : cases) {
        SCOPED_TRACE(LanguageName(lang));
        SetLanguage(lang);
        ScenarioEndingController ending(parent.Get(), [this] { ++completions; });
        ending.Start();
        // The ending object picks its picture when it starts, so the pictures are checked only
        // after these frames.
        Frames(2);
        ASSERT_NE(Live("BlackScreen"), nullptr);
        EXPECT_EQ(Under("BlackScreen")->Transform().WorldRect(), parent.Get()->Transform().WorldRect());
        GameObject* object = Live("ChapterEnd");
        ASSERT_NE(object, nullptr);
        const ChapterEndScript& script = *object->GetComponent<ChapterEndScript>();
        // The script counts languages from 1 and the pictures are indexed from 0: English is
        // number 2 and shows picture 1.
        EXPECT_EQ(script.languageNumber, shown + 1);
        ASSERT_EQ(script.textsImage.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(script.textsImage[size_t(i)].Get()->activeSelf(), i == shown) << i;
        }
        // The end comes between 4.3 s and 4.6 s after the first two frames. The five further
        // seconds show that it is reported once.
        Advance(4.3);
        EXPECT_EQ(completions, 0);
        Advance(0.3);
        EXPECT_EQ(completions, 1);
        Frames(1);
        EXPECT_EQ(Live("ChapterEnd"), nullptr);  // the ending object goes
        EXPECT_NE(Live("BlackScreen"), nullptr);
        Advance(5);
        EXPECT_EQ(completions, 1);
        if (lang == LanguageCode::English) {
            Shot("ending_black");
        }
        // The black screen outlives the ending, so the test removes it itself; the next round
        // would otherwise find this one by name.
        GameObject::DestroyImmediate(Under("BlackScreen"));
        completions = 0;
    }
}

TEST_F(ScenarioOpeningTest, AnEndingLanguageOutsideItsPicturesShowsNone) {
    SetLanguage(LanguageCode::Japanese);
    ScenarioEndingController ending(parent.Get(), nullptr);
    ending.Start();
    ChapterEndScript& script = *Under("ChapterEnd")->GetComponent<ChapterEndScript>();
    // Start creates the object, but its script reads the number only in the frames that follow, so
    // it can still be changed here. With three pictures the numbers 1 to 3 are in range, and 4
    // must leave every picture off.
    script.languageNumber = 4;  // before the ending object starts
    Frames(2);
    for (const auto& picture : script.textsImage) {
        EXPECT_FALSE(picture.Get()->activeSelf());
    }
    Advance(5);  // no handler: the end comes all the same
    EXPECT_EQ(Live("ChapterEnd"), nullptr);
}

TEST_F(ScenarioOpeningTest, TheEndingReportsItsEndAfterItsControllerIsGone) {
    SetLanguage(LanguageCode::Spanish);
    {
        // The controller is gone before a single frame has run. The timing and the handler must
        // therefore live on with the ending object and not refer back to the controller.
        ScenarioEndingController ending(parent.Get(), [this] { ++completions; });
        ending.Start();
    }
    Advance(4.0);
    Shot("ending");
    // Five seconds in all, past the end at about 4.6 s.
    Advance(1.0);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Quenbrook::Testing
