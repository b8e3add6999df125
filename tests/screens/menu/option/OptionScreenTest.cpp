// The option screen through the real scene: what it shows when opened, the volumes heard at once, the text
// speed on the sample line, both language rows, the reset and the way to the name entry.
#include <string>
#include <utility>
#include <vector>

#include "app/localization/LocalizeText.h"
#include "platform/engine/InputEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "screens/menu/option/OptionScreenFixture.h"
#include "screens/menu/option/OptionText.h"

namespace Quenbrook::Testing {
namespace {

using Platform::InputEvent;
using Platform::InputEventType;
using GlobalRecord = NovelEngine::Data::GlobalData;

// The button part is spliced into object names, as in MainLangEngButton, and the short name into
// picture names, as in Title_eng, so both must match the scene and the archives letter for letter.
struct LanguageRow {
    LanguageCode lang;
    const char* button;  // Jpn, Eng or Spa
    const char* shortName;
};
// The order matters: Pressable and MarkedFor both walk this table, so their results compare
// position by position, and the reset test picks English and Spanish by index 1 and 2.
const LanguageRow LANGUAGES[] = {
    {LanguageCode::Japanese, "Jpn", "jpn"},
    {LanguageCode::English, "Eng", "eng"},
    {LanguageCode::Spanish, "Spa", "spa"},
};

// The short names become the suffixes of the parameterized tests. The test library accepts only
// letters, digits and underscores there, and each suffix must be unique within its suite.
std::string LanguageName(const ::testing::TestParamInfo<LanguageRow>& row) {
    return row.param.shortName;
}

// Which of a row's three buttons can be pressed, in the order Jpn, Eng, Spa.
std::vector<bool> Pressable(const std::string& row) {
    std::vector<bool> pressable;
    for (const LanguageRow& l : LANGUAGES) {
        // The row is Main or Sub, so Main with Eng looks up MainCanvas/MainLangEngButton. The
        // results are dereferenced unchecked: a renamed button crashes the test instead of failing
        // an expectation.
        pressable.push_back(Platform::SceneLoader::GetSceneByName("Option")
                                ->FindObject("MainCanvas/" + row + "Lang" + l.button + "Button")
                                ->GetComponent<Platform::Button>()
                                ->interactable);
    }
    return pressable;
}

// Only the chosen language's button cannot be pressed.
std::vector<bool> MarkedFor(LanguageCode lang) {
    std::vector<bool> pressable;
    for (const LanguageRow& l : LANGUAGES) {
        // For English this gives true, false, true.
        pressable.push_back(l.lang != lang);
    }
    return pressable;
}

// Reads the source the current music plays on, not the volume kept for the whole music group, so
// it shows that a change reached the sound being played.
float PlayingMusicVolume() {
    AudioManager& audio = AudioManager::Instance();
    return AudioManager::BGM()->GetSource(audio.currentBGMSource).Volume();
}

TEST_F(OptionScreenTest, OpensOverTheHomeScreenShowingTheSettings) {
    // The home screen is opened by itself first, so that the record can be filled between the
    // game's start and the opening of the options. OpenFromHome would leave no such gap.
    OpenHome();
    auto& global = UserData::global;
    global.bgmVolume = 0.3f;
    global.seVolume = 0.7f;
    global.textSpeed = 60;
    // Only the main language is set, not the current one, and the pictures below are still
    // expected in English: the screen follows the main language when it opens.
    global.mainLanguage = static_cast<int>(LanguageCode::English);
    global.subLanguage = static_cast<int>(LanguageCode::Spanish);
    OpenOptionFromHome();

    EXPECT_FLOAT_EQ(SliderOf(OptionView::BGM_SLIDER).value(), 0.3f);
    EXPECT_FLOAT_EQ(SliderOf(OptionView::SE_SLIDER).value(), 0.7f);
    EXPECT_FLOAT_EQ(SliderOf(OptionView::TEXT_SPEED_SLIDER).value(), 60);
    EXPECT_EQ(Pressable("Main"), MarkedFor(LanguageCode::English));
    EXPECT_EQ(Pressable("Sub"), MarkedFor(LanguageCode::Spanish));
    EXPECT_EQ(Picture("Title"), "Title_eng");
    EXPECT_EQ(Picture("Section"), "Section_eng");
    // Both language rows use the same pictures, so the Main or Sub prefix of the object is absent
    // from the picture's name. A button that cannot be pressed shows its disabled picture.
    EXPECT_EQ(Picture("MainLangEngButton"), "LangEngButton_disable_eng");  // the chosen one
    EXPECT_EQ(Picture("MainLangJpnButton"), "LangJpnButton_eng");
    EXPECT_EQ(Picture("SubLangSpaButton"), "LangSpaButton_disable_eng");
    EXPECT_EQ(Picture("BackButton"), "BackButton_eng");
    EXPECT_EQ(View().Sample().Writer()->msg, UiText(Option::ID_SAMPLE, LanguageCode::English));
    EXPECT_EQ(View().Sample().Writer()->interval, 60);
    EXPECT_EQ(Object("MainCanvas").GetComponent<Platform::Canvas>()->sortingOrder,
              OptionController::CANVAS_SORTING_ORDER);
    EXPECT_EQ(AudioManager::IsPlayBGMId(), "8");  // the screen's own music over the home screen
    // Nothing is written while the screen is open.
    EXPECT_FALSE(std::filesystem::exists(GlobalFile()));
}

TEST_F(OptionScreenTest, VolumeSlidersAreHeardAtOnce) {
    OpenFromHome();
    // A function pointer picks the audio group and a member pointer the field of the record, so
    // one loop runs the same checks on music and on sound effects.
    struct Case {
        const char* slider;
        AudioMultiSource* (*kind)();
        float GlobalRecord::*field;
    };
    const Case cases[] = {
        {OptionView::BGM_SLIDER, AudioManager::BGM, &GlobalRecord::bgmVolume},
        {OptionView::SE_SLIDER, AudioManager::SE, &GlobalRecord::seVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        SliderOf(c.slider).SetValue(0.2f);
        EXPECT_FLOAT_EQ(c.kind()->volume(), 0.2f);  // before any frame has run
        EXPECT_FLOAT_EQ(UserData::global.*c.field, 0.2f);
        // The volume must reach every channel of the group, including those that play nothing now.
        for (int i = 0; i < c.kind()->channel(); ++i) {
            EXPECT_FLOAT_EQ(c.kind()->GetSource(i).Volume(), 0.2f) << i;
        }
        // A press a quarter of the way along the slider's travel.
        const Platform::Rect travel = Object(c.slider).Find("HandleArea")->Transform().WorldRect();
        // A quarter of the handle's travel should give 0.25 on a volume slider. The result comes
        // from a screen position, hence the tolerance of 0.01 below.
        const Platform::Vector2 at{travel.x + travel.width * 0.25f, travel.center().y};
        // Unlike SetValue, this takes the path of a real touch through the event system. The
        // release goes in as well, so that the slider is not still held when the next one is
        // pressed.
        Platform::EventSystem::Process({InputEvent::Touch(InputEventType::PointerDown, at)});
        Platform::EventSystem::Process({InputEvent::Touch(InputEventType::PointerUp, at)});
        EXPECT_NEAR(c.kind()->volume(), 0.25f, 0.01f);
        EXPECT_NEAR(UserData::global.*c.field, 0.25f, 0.01f);
    }
    SliderOf(OptionView::BGM_SLIDER).SetValue(0.9f);
    EXPECT_FLOAT_EQ(PlayingMusicVolume(), 0.9f);  // the music now playing, not only a setting
    // The effects keep the 0.25 from the last touch in the loop, so moving the music slider leaves
    // the other group alone.
    EXPECT_NEAR(AudioManager::SE()->volume(), 0.25f, 0.01f);
}

TEST_F(OptionScreenTest, TextSpeedIsStoredWholeAndTypesTheSampleLineAtThatSpeed) {
    OpenFromHome();
    Platform::Slider& speed = SliderOf(OptionView::TEXT_SPEED_SLIDER);
    // The fraction is cut off, not rounded: 60.7 is stored as 60 where rounding would give 61, and
    // 149.5 as 149. The whole value 82 passes through unchanged.
    const std::pair<float, float> stored[] = {{60.7f, 60}, {82, 82}, {20.99f, 20}, {149.5f, 149}};
    for (const auto& [value, expected] : stored) {
        speed.SetValue(value);
        EXPECT_EQ(UserData::global.textSpeed, expected) << value;
        EXPECT_EQ(View().Sample().Writer()->interval, int(expected)) << value;
    }

    // The line starts over at each change, and a faster setting types more of it in the same time.
    auto typedIn = [&](float value, double seconds) {
        speed.SetValue(value);
        // Checked before any frame runs, so the old text has to be cleared by the change itself.
        // Otherwise the sizes measured afterwards could include letters typed at the previous
        // speed.
        EXPECT_EQ(Object(OptionView::SAMPLE_TEXT).GetComponent<Platform::Text>()->text.str(), "");
        Advance(seconds);
        return Object(OptionView::SAMPLE_TEXT).GetComponent<Platform::Text>()->text.size();
    };
    const size_t fast = typedIn(20, 0.5);
    const size_t slow = typedIn(150, 0.5);
    // The setting is an interval, so a smaller number types faster. 150 is 7.5 times 20; asking
    // for only twice the text leaves room for whole frames and for the line's end.
    EXPECT_GT(fast, 2 * slow);
    // Without this, a writer that typed nothing at 150 would make the comparison above pass with
    // any text at all.
    EXPECT_GT(slow, 0u);

    // Typed to its end, the line starts over after a pause, at the same speed.
    Quenbrook::Text::TypeWriter& writer = *View().Sample().Writer();
    // The slider stood at 150, so this is a real change and starts the line afresh. The writer
    // reference is held across the restart below, which relies on the same writer object being
    // used again.
    speed.SetValue(20);
    // The limit of 600 frames turns a line that never ends into a failed assertion instead of a
    // test that hangs.
    for (int frame = 0; frame < 600 && !writer.isFinish; ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(writer.isFinish);
    EXPECT_EQ(Object(OptionView::SAMPLE_TEXT).GetComponent<Platform::Text>()->text.str(),
              View().Sample().text());
    // The extra 0.1 seconds carries the clock just past the pause, soon enough that the restarted
    // line is still incomplete when its length is compared.
    Advance(TextSpeedSample::REPEAT_SECONDS + 0.1);
    EXPECT_FALSE(writer.isFinish);
    EXPECT_LT(Object(OptionView::SAMPLE_TEXT).GetComponent<Platform::Text>()->text.size(),
              View().Sample().text().size());
    EXPECT_EQ(writer.interval, 20);
}

// Each language in turn, from a fresh installation whose screen is in Japanese.
class OptionMainLanguageTest : public OptionScreenTest, public ::testing::WithParamInterface<LanguageRow> {};

// In the Japanese case the pressed button is already the chosen one, so the same checks then show
// that nothing moves.
TEST_P(OptionMainLanguageTest, IsMarkedAppliedAtOnceAndShownByTheHomeScreenAfterClosing) {
    const LanguageRow l = GetParam();
    OpenFromHome();
    Press(std::string("MainLang") + l.button + "Button");
    Frames(1);
    EXPECT_EQ(Pressable("Main"), MarkedFor(l.lang));
    EXPECT_EQ(UserData::global.mainLanguage, static_cast<int>(l.lang));
    EXPECT_EQ(UserData::global.currentLanguage, static_cast<int>(l.lang));
    // The second language stays at its initial English even when English becomes the main one, so
    // both rows may hold the same language.
    EXPECT_EQ(UserData::global.subLanguage, static_cast<int>(LanguageCode::English));
    EXPECT_EQ(Picture("Title"), std::string("Title_") + l.shortName);
    EXPECT_EQ(Picture("InitializeButton"), std::string("InitializeButton_") + l.shortName);
    EXPECT_EQ(Picture("BackButton"), std::string("BackButton_") + l.shortName);
    // The second row's chosen button, still not pressable, shows its picture in the new language too.
    EXPECT_EQ(Picture("SubLangEngButton"), std::string("LangEngButton_disable_") + l.shortName);
    EXPECT_EQ(View().Sample().Writer()->msg, UiText(Option::ID_SAMPLE, l.lang));
    EXPECT_EQ(HomePicture(), "BackButton_jpn");  // the home screen changes once the options close

    Close();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_EQ(HomePicture(), std::string("BackButton_") + l.shortName);
    // Guards the call to back(), which is undefined on an empty vector. The list is static but
    // cleared in SetUp, so its entries come from this test.
    ASSERT_FALSE(StandInHomeView::shownIn.empty());
    EXPECT_EQ(StandInHomeView::shownIn.back(), l.lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionMainLanguageTest, ::testing::ValuesIn(LANGUAGES), LanguageName);

TEST_F(OptionScreenTest, ASecondLanguageIsMarkedAndLeavesTheScreensLanguage) {
    OpenFromHome();
    // A fresh installation has English as second language, so going Japanese, English, Spanish
    // makes each press a real change. The Japanese step also shows that the second language may
    // equal the main one.
    for (const LanguageRow& l : LANGUAGES) {
        SCOPED_TRACE(l.shortName);
        Press(std::string("SubLang") + l.button + "Button");
        Frames(1);
        EXPECT_EQ(Pressable("Sub"), MarkedFor(l.lang));
        EXPECT_EQ(Pressable("Main"), MarkedFor(LanguageCode::Japanese));
        EXPECT_EQ(UserData::global.subLanguage, static_cast<int>(l.lang));
        EXPECT_EQ(UserData::global.mainLanguage, static_cast<int>(LanguageCode::Japanese));
        EXPECT_EQ(UserData::global.currentLanguage, static_cast<int>(LanguageCode::Japanese));
        EXPECT_EQ(Picture("Title"), "Title_jpn");
        EXPECT_EQ(Picture(std::string("SubLang") + l.button + "Button"),
                  std::string("Lang") + l.button + "Button_disable_jpn");
    }
    Close();
    EXPECT_EQ(HomePicture(), "BackButton_jpn");
}

TEST_F(OptionScreenTest, NoInTheResetDialogChangesNothing) {
    OpenFromHome();
    SliderOf(OptionView::BGM_SLIDER).SetValue(0.1f);
    Press("SubLangSpaButton");
    Press("InitializeButton");
    EXPECT_EQ(DialogMessage(), UiText(Option::ID_CONFIRM, LanguageCode::Japanese));
    // The order is part of the check: No comes first, then Yes.
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"いいえ", "はい"}));
    Press("BackButton");  // under the dialog: nothing happens
    // Press calls the button directly, without the event system, so the dialog has to keep the
    // buttons from acting and not merely cover them on the screen.
    Press("MainLangEngButton");
    EXPECT_NE(OptionScene(), nullptr);
    EXPECT_EQ(UserData::global.mainLanguage, static_cast<int>(LanguageCode::Japanese));
    PressDialogButton("いいえ");
    EXPECT_EQ(Controller().OpenDialog(), nullptr);
    // The 0.1 and the Spanish chosen before the dialog opened must survive: No keeps the current
    // settings and neither resets nor rolls them back.
    EXPECT_FLOAT_EQ(UserData::global.bgmVolume, 0.1f);
    EXPECT_FLOAT_EQ(AudioManager::BGM()->volume(), 0.1f);
    EXPECT_EQ(UserData::global.subLanguage, static_cast<int>(LanguageCode::Spanish));
    EXPECT_EQ(Pressable("Sub"), MarkedFor(LanguageCode::Spanish));
}

// The defaults depend on the device's language.
class OptionResetTest : public OptionScreenTest, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(OptionResetTest, YesRestoresTheDefaultsForTheDevicesLanguage) {
    const LanguageRow device = GetParam();
    // Set before the game opens, because the initial settings also come from the device's
    // language. SetUp had put Japanese here.
    Application::debugLanguage = device.lang;
    OpenFromHome();
    // A Japanese device gets English as second language and the others get Japanese, so the
    // default pair never holds one language twice.
    const LanguageCode expectedSub =
        device.lang == LanguageCode::Japanese ? LanguageCode::English : LanguageCode::Japanese;
    // Everything away from the defaults, the screen in a language that is not the device's.
    const LanguageRow& other = device.lang == LanguageCode::Spanish ? LANGUAGES[1] : LANGUAGES[2];
    SliderOf(OptionView::BGM_SLIDER).SetValue(0.1f);
    SliderOf(OptionView::SE_SLIDER).SetValue(0.9f);
    SliderOf(OptionView::TEXT_SPEED_SLIDER).SetValue(40);
    Press(std::string("MainLang") + other.button + "Button");
    Press(std::string("SubLang") + other.button + "Button");

    Press("InitializeButton");
    // The question appears in the language chosen a moment ago, not the device's, so the Yes
    // button must be looked up in that language too.
    EXPECT_EQ(DialogMessage(), UiText(Option::ID_CONFIRM, other.lang));
    PressDialogButton(UiText(LocalizeText::ID_YES, other.lang));
    Frames(1);
    EXPECT_EQ(Controller().OpenDialog(), nullptr);

    const auto& global = UserData::global;
    // The defaults are checked in the record, in the audio groups and on the sliders, since each
    // holds its own value and could be missed separately.
    EXPECT_FLOAT_EQ(global.bgmVolume, 0.5f);
    EXPECT_FLOAT_EQ(global.seVolume, 0.5f);
    EXPECT_EQ(global.textSpeed, 82);
    EXPECT_EQ(global.mainLanguage, static_cast<int>(device.lang));
    EXPECT_EQ(global.subLanguage, static_cast<int>(expectedSub));
    EXPECT_EQ(global.currentLanguage, static_cast<int>(other.lang));  // the reset leaves it
    EXPECT_FLOAT_EQ(AudioManager::BGM()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::SE()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(SliderOf(OptionView::BGM_SLIDER).value(), 0.5f);
    EXPECT_FLOAT_EQ(SliderOf(OptionView::SE_SLIDER).value(), 0.5f);
    EXPECT_FLOAT_EQ(SliderOf(OptionView::TEXT_SPEED_SLIDER).value(), 82);
    EXPECT_EQ(View().Sample().Writer()->interval, 82);
    EXPECT_EQ(Pressable("Main"), MarkedFor(device.lang));
    EXPECT_EQ(Pressable("Sub"), MarkedFor(expectedSub));
    // The pictures follow the restored main language although the current language in the record
    // still names the other one. With a Spanish device, the title is Spanish while the current
    // language stays English.
    EXPECT_EQ(Picture("Title"), std::string("Title_") + device.shortName);
    EXPECT_EQ(OptionModel::keep.mainLang, device.lang);
}

INSTANTIATE_TEST_SUITE_P(DeviceLanguages, OptionResetTest, ::testing::ValuesIn(LANGUAGES), LanguageName);

TEST_F(OptionScreenTest, AResetWithTheSlidersAlreadyAtTheirDefaultsStillSetsTheChannels) {
    OpenFromHome();
    // Something else moved the channels; the sliders and the record still say 0.5.
    AudioManager::BGM()->SetVolume(0.05f);
    AudioManager::SE()->SetVolume(1);
    // The sliders already stand at 0.5, so a reset that relied on them reporting a change could
    // leave the channels at 0.05 and 1. It has to set the channels itself.
    Press("InitializeButton");
    PressDialogButton("はい");
    EXPECT_FLOAT_EQ(AudioManager::BGM()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioManager::SE()->volume(), 0.5f);
}

TEST_F(OptionScreenTest, TheNameEntryOpensOnTopRememberingWhereItCameFrom) {
    OpenFromHome();
    // This bare scene holds a canvas and no main script, so nothing in it uses up fromScene before
    // the test reads it.
    Platform::SceneLoader::RegisterScene(
        "Name",
        Platform::TemplateData::Parse(
            R"({"objects": [{"name": "NameCanvas", "components": [{"type": "Canvas"}]}]})", "Name.json"));
    Press("UserNameChgButton");
    Frames(2);
    Platform::Scene* name = Platform::SceneLoader::GetSceneByName("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->IsLoaded());
    EXPECT_EQ(SceneManager::fromScene, "Option");  // the name screen reads it when it starts
    EXPECT_NE(OptionScene(), nullptr);             // added on top, the options stay underneath
    EXPECT_EQ(Controller().OpenDialog(), nullptr);
}

TEST_F(OptionScreenTest, ANameEntryThatCannotBeLoadedSaysSoAndTheScreenGoesOn) {
    OpenDuringPlay();
    // OpenDuringPlay had set this to ScenarioMain, so the option screen has cleared it while
    // opening.
    ASSERT_EQ(SceneManager::fromScene, "");
    // A distinct value tells a true restore from the alternatives: an empty string would mean it
    // was cleared, and Option that the failed attempt left its own mark.
    SceneManager::fromScene = "Somewhere";
    // A name entry whose scene file names a component that does not exist.
    Platform::SceneLoader::RegisterScene(
        "Name", Platform::TemplateData::Parse(
                    R"({"objects": [{"name": "NameCanvas", "components": [{"type": "NoSuchControl"}]}]})",
                    "Name.json"));
    Press("UserNameChgButton");
    Frames(2);
    EXPECT_EQ(Platform::SceneLoader::GetSceneByName("Name"), nullptr);
    EXPECT_EQ(DialogMessage(), UiText(Option::ID_NAME_FAILED, LanguageCode::Japanese));
    EXPECT_EQ(DialogButtons(),
              (std::vector<std::string>{UiText(LocalizeText::ID_CLOSE, LanguageCode::Japanese)}));
    EXPECT_EQ(SceneManager::fromScene, "Somewhere");  // as it was before the attempt
    EXPECT_TRUE(Logged("[error] : the name entry cannot be opened"));
    PressDialogButton(UiText(LocalizeText::ID_CLOSE, LanguageCode::Japanese));
    // A change made after the failure, then read back from the file at the end, shows that the
    // sliders, the closing and the saving all still work.
    SliderOf(OptionView::SE_SLIDER).SetValue(0.3f);
    Close();
    EXPECT_EQ(OptionScene(), nullptr);
    EXPECT_FLOAT_EQ(NovelEngine::UserDataManager::LoadGlobal().seVolume, 0.3f);
}

}  // namespace
}  // namespace Quenbrook::Testing
