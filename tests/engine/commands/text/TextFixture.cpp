// The text fixture's controls, tables and frame stepping.
#include "engine/commands/text/TextFixture.h"

#include "app/localization/TextAssets.h"
#include "engine/command/CommandClasses.h"
#include "engine/commands/text/Text.h"
#include "engine/commands/text/Text2.h"
#include "engine/text/Name.h"
#include "engine/text/NamePlate.h"
#include "engine/text/TextDisplay.h"
#include "platform/core/Utf16.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/text/FixedFont.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LayoutCompare.h"

namespace Quenbrook::Testing {

namespace {

// The font is created on the first call and shared by every text made here. At size 10 a width of
// 50 holds five kana, and the line breaks the tests expect rest on that, so size and widths must
// change together.
Platform::Text& AddText(const std::string& name, float width) {
    static const auto font = std::make_shared<Platform::FixedFont>();
    Platform::GameObject* object = Platform::GameObject::Create(name);
    object->Transform().sizeDelta = {width, 60};
    Platform::Text& text = object->AddComponent<Platform::Text>();
    text.font = font;
    text.fontSize = 10;
    return text;
}

}  // namespace

void TextFixture::SetUp() {
    InterpreterFixture::SetUp();
    // These three are static state that outlives a test, so they are reset here as well as in
    // TearDown; a test then starts the same whatever ran before it.
    Text::TextDisplay::Uninstall();
    NE::Name::Clear();
    NamePlate::tweenId = 0;
    NE::CommandClasses::Add("Quenbrook.NovelEngine.Command.Text",
                            [] { return std::make_unique<NE::Command::Text>(); });
    NE::CommandClasses::Add("Quenbrook.NovelEngine.Command.Text2",
                            [] { return std::make_unique<NE::Command::Text2>(); });
    // The tables are read from the fixture at call time, so one assigned after SetUp is what the
    // next read returns. Other assets come back as nullopt.
    Text::TextAssets::SetReader([this](const std::string& bundle, const std::string& asset) {
        if (bundle == "data" && asset == "name") {
            return std::optional<std::string>(nameTable);
        }
        return bundle == "data" && asset == "branch" ? std::optional<std::string>(branchTable) : std::nullopt;
    });
    Platform::RectTransform::SetRootSize({960, 540});
    box = &AddText("MessageBox", 50);
    plate = &AddText("NamePlate", 200);
    Platform::GameObject* background = Platform::GameObject::Create("NameBackground");
    plateImage = &background->AddComponent<Platform::Image>();
    args.messageBox = box;
    args.namePlate = plate;
    args.nameBakground = background;
    // At 1/60 s a frame, four frames are 66.7 ms and five are 83.3 ms, so 82 ms gives one
    // character every fifth frame.
    saves.global.textSpeed = 82;
    saves.global.currentLanguage = 22;
    saves.global.userName = "さくら";
    // With the manual clock, time moves only in Frames, which makes frame counts exact and
    // repeatable.
    engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{.clock = &clock});
    engine->Init();
    Frames(60);  // start a second in, past the first interval since start
}

void TextFixture::TearDown() {
    engine.reset();
    Platform::GameObject::DestroyImmediate(&box->gameObject());
    Platform::GameObject::DestroyImmediate(&plate->gameObject());
    Platform::GameObject::DestroyImmediate(&plateImage->gameObject());
    InterpreterFixture::TearDown();
    Text::TextDisplay::Uninstall();
    NE::Name::Clear();
    NamePlate::tweenId = 0;
}

void TextFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the step, so the step already sees the new time.
        clock.Advance(FRAME);
        engine->Step();
    }
}

// The condition is checked before the first step, so 0 means it already held.
int TextFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int frames = 0; frames <= limit; ++frames) {
        if (done()) {
            return frames;
        }
        Frames(1);
    }
    return -1;
}

const std::string& TextFixture::Box() const {
    return box->text;
}
// Lays the shown text out again with the same settings and size and compares it with the layout
// the box keeps, which catches a kept layout that has gone stale while the text itself is right.
void TextFixture::ExpectFreshLayout(const std::string& where) const {
    const Platform::Rect rect = box->Transform().rect();
    const Platform::TextLayoutResult fresh = Platform::TextLayout::Layout(
        Platform::ToUtf16(box->text.str()), box->Settings(), rect.width, rect.height);
    ExpectSameLayout(box->Layout(), fresh, where);
}

const std::string& TextFixture::Plate() const {
    return plate->text;
}
float TextFixture::PlateAlpha() const {
    return plateImage->GetColor().a;
}

}  // namespace Quenbrook::Testing
