// The character introduction: its language tracks, its end, and the camera framing of its scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneManager.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Timeline.h"
#include "screens/ScreenTestSupport.h"
#include "screens/scenario/opening/CameraScript.h"
#include "screens/scenario/opening/CharacterIntroScript.h"

namespace Quenbrook::Testing {
namespace {

using Platform::GameObject;
using Platform::Timeline;

// The tracks' muted flags in order, as "m" (muted) and "p" (plays).
std::string Mutes(const Timeline& timeline) {
    std::string flags;
    for (const Platform::TimelineTrack& track : timeline.tracks) {
        flags += track.muted ? 'm' : 'p';
    }
    return flags;
}

// The three languages are applied to one timeline in turn, so each call must also unmute what the
// call before it muted. For language 2 "logo latin" and "caption en" play and their neighbours are
// muted, while "portrait" and "music" have no group and keep their flags: "mpmpmmmp". "voice",
// alone in its group, stays muted throughout, even for language 1.
TEST(CharacterIntroTracksTest, EachLanguageGroupPlaysTheTrackOfTheLanguage) {
    GameObject* object = GameObject::Create("Timeline");
    Timeline& timeline = object->AddComponent<Timeline>();
    // Tracks: a group of two, a group of three (with another track between its members), a group of
    // one, and a track outside any group; one of them starts muted.
    for (const auto& [name, group, muted] :
         std::vector<std::tuple<std::string, std::string, bool>>{{"logo ja", "Logo", false},
                                                                 {"logo latin", "Logo", false},
                                                                 {"caption ja", "Caption", false},
                                                                 {"caption en", "Caption", true},
                                                                 {"portrait", "", true},
                                                                 {"caption es", "Caption", false},
                                                                 {"voice", "Voice", true},
                                                                 {"music", "", false}}) {
        Platform::TimelineTrack track;
        track.name = name;
        track.group = group;
        track.muted = muted;
        timeline.tracks.push_back(track);
    }
    // Taken before the first choice, this is "pppmmpmp": two logo tracks and two captions play at
    // once, a state that none of the three languages leaves behind.
    const std::string start = Mutes(timeline);
    const std::pair<int, std::string> cases[] = {
        {1, "pmpmmmmp"},  // Japanese: the first of each group
        {2, "mpmpmmmp"},  // English: the second
        {3, "mpmmmpmp"},  // Spanish: the third, the second of a group of two
    };
    for (const auto& [language, expected] : cases) {
        CharacterIntroScript::ChooseLanguageTracks(timeline, language);
        EXPECT_EQ(Mutes(timeline), expected) << language;
    }
    // Numbers outside 1 to 3 must change nothing. The tracks are rebuilt because the loop above
    // has altered their flags, and they are put into a single group on purpose: five of the eight
    // play, so choosing one track for the group would show at once.
    for (const int other : {0, 4, -1}) {
        timeline.tracks.clear();
        for (char flag : start) {
            Platform::TimelineTrack track;
            track.group = "Logo";
            track.muted = flag == 'm';
            timeline.tracks.push_back(track);
        }
        CharacterIntroScript::ChooseLanguageTracks(timeline, other);
        EXPECT_EQ(Mutes(timeline), start) << other;  // unchanged
    }
    // This test has no screen fixture to clear up after it, so it destroys its object itself.
    GameObject::DestroyImmediate(object);
}

class CharacterIntroTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Open();
        // OnComplete is static and the handler captures this fixture, so TearDown has to
        // unsubscribe with the kept number before the fixture is gone.
        subscription =
            CharacterIntroScript::OnComplete.Subscribe([this](void*, const auto&) { ++completions; });
    }
    void TearDown() override {
        CharacterIntroScript::OnComplete.Unsubscribe(subscription);
        CharacterIntroScript::languageNumber = 0;
        ScreenTest::TearDown();
    }
    // The language is a static that has to be set before the scene loads, so that the intro starts
    // with it. A test may call this several times; each call loads the scene anew, and pointers
    // into the earlier one must not be kept.
    void Play(int language) {
        CharacterIntroScript::languageNumber = language;
        SceneManager::LoadScene("CharacterIntro", false, Platform::LoadMode::Single);
        Frames(2);
        ASSERT_NE(Intro(), nullptr);
    }
    static Platform::Scene* Intro() { return Platform::SceneLoader::GetSceneByName("CharacterIntro"); }
    // A missing object is reported as a failure of its own. Otherwise a wrong name would simply
    // give false and satisfy an EXPECT_FALSE.
    static bool Shown(const std::string& name) {
        GameObject* object = Intro()->FindObject("Intro/" + name);
        EXPECT_NE(object, nullptr) << name;
        return object && object->ActiveInHierarchy();
    }
    // Looked up on each call, because Play replaces the scene and its timeline with it.
    static Timeline& Director() { return *Intro()->FindObject("Intro")->GetComponent<Timeline>(); }

    int subscription = 0;
    int completions = 0;
};

TEST_F(CharacterIntroTest, PlaysTheTracksOfItsLanguageAndEndsOnce) {
    struct Case {
        int language;
        std::string logo, caption;
    };
    // Languages 2 and 3 share the Latin logo and differ only in their captions, which matches the
    // rule for a group of two tracks.
    const Case cases[] = {{1, "LogoJapanese", "_jpn"}, {2, "LogoLatin", "_eng"}, {3, "LogoLatin", "_spa"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The fixture's counter runs on across the languages, so it starts again at zero for each
        // one.
        completions = 0;
        Play(c.language);
        EXPECT_TRUE(Director().IsPlaying());
        Advance(1.0);
        EXPECT_TRUE(Shown(c.logo));
        EXPECT_FALSE(Shown(c.logo == "LogoLatin" ? "LogoJapanese" : "LogoLatin"));
        // The steps add up from the start of the intro: 1.0 s for the logo, 3.7 s for the first
        // portrait, 17.1 s for the fifth.
        Advance(2.7);  // the first character
        EXPECT_TRUE(Shown("Portrait1"));
        // All three captions are checked, so a caption in a second language shown on top of the
        // right one fails too.
        for (const std::string suffix : {"_jpn", "_eng", "_spa"}) {
            EXPECT_EQ(Shown("Caption1" + suffix), suffix == c.caption) << suffix;
        }
        if (c.language == 2) {
            Shot("character_intro");
        }
        Advance(13.4);  // the last character
        EXPECT_TRUE(Shown("Portrait5"));
        EXPECT_FALSE(Shown("Portrait1"));
        EXPECT_TRUE(Shown("Caption5" + c.caption));
        EXPECT_EQ(completions, 0);
        // The end falls between 17.1 s and 20.6 s. The two further seconds after it show that a
        // finished timeline does not report its end again.
        Advance(3.5);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Director().IsPlaying());
        Advance(2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(CharacterIntroTest, TheSceneCameraKeepsTheWholeStage) {
    Play(1);
    const Platform::Camera& camera = *Intro()->FindObject("Main Camera")->GetComponent<Platform::Camera>();
    // A full rectangle, unlike the ones with bars that ViewportRect gives in the next test.
    EXPECT_EQ(camera.rect, (Platform::Rect{0, 0, 1, 1}));  // the stage is drawn at the design size
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.7f);
}

// The design size is scaled by the smaller of the two ratios and centred. On 1024 x 768 the width
// decides: 540 grows to 576, which is 0.75 of 768, and the remaining 0.25 is split into two bars
// of 0.125. On 2340 x 1080 the height decides: 1920 of 2340 is 0.820513, with 0.0897436 on each
// side. A screen of zero size gives the full rectangle.
TEST(CameraScriptTest, TheViewportKeepsTheDesignProportionsWithBars) {
    struct Case {
        Platform::Vector2 screen;
        Platform::Rect viewport;
    };
    const Platform::Vector2 design{960, 540};
    const Case cases[] = {
        {{960, 540}, {0, 0, 1, 1}},                     // the design size itself
        {{1920, 1080}, {0, 0, 1, 1}},                   // 16:9, larger
        {{1024, 768}, {0, 0.125f, 1, 0.75f}},           // 4:3: bars top and bottom
        {{2340, 1080}, {0.0897436f, 0, 0.820513f, 1}},  // 19.5:9: bars left and right
        {{540, 960}, {0, 0.341797f, 1, 0.316406f}},     // a phone held upright
        {{1280, 800}, {0, 0.05f, 1, 0.9f}},             // 16:10
        {{0, 0}, {0, 0, 1, 1}},                         // no screen yet
    };
    for (const Case& c : cases) {
        const Platform::Rect rect = CameraScript::ViewportRect(c.screen, design);
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        // The expected numbers are rounded, so they are compared within a tolerance.
        EXPECT_NEAR(rect.x, c.viewport.x, 1e-5);
        EXPECT_NEAR(rect.y, c.viewport.y, 1e-5);
        EXPECT_NEAR(rect.width, c.viewport.width, 1e-5);
        EXPECT_NEAR(rect.height, c.viewport.height, 1e-5);
        // What is shown has the design's proportions.
        if (c.screen.x > 0) {
            // In pixels, for 1024 x 768: 1024 / (0.75 * 768) = 1.7778, the same as 960 / 540. The
            // empty screen is left out because it would divide zero by zero.
            EXPECT_NEAR(rect.width * c.screen.x / (rect.height * c.screen.y), design.x / design.y, 1e-4);
        }
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
