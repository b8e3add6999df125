// Field readers of the UI controls. Enum values are written by their names, assets by name.
#include "platform/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Timeline.h"
#include "platform/ui/UiAssets.h"

namespace Quenbrook::Platform {

namespace {

using Json = nlohmann::ordered_json;

// Fills UI controls from the fields of scene and template files. RegisterUiComponents ties type
// names to readers, and those readers call shared helpers for the parts that several controls have
// in common. Simple fields go straight through the FieldReader, asset names are looked up in
// UiAssets together with the file's name, and nested lists such as animator states and timeline
// tracks are walked as raw JSON. Bad input is reported through Fail, and the code after such a
// call relies on it not returning. Values that depend on other fields are read after them.
void ReadSprite(FieldReader& f, std::string_view field, std::shared_ptr<Sprite>& out) {
    std::string name;
    if (!f.Read(field, name)) {
        return;
    }
    out = UiAssets::FindSprite(name, f.File());
    // An absent field has already returned above and left `out` alone, so null here means that the
    // file names a sprite nobody could find.
    if (!out) {
        f.Fail(field, "no sprite \"" + name + "\"");
    }
}

// The part shared by images, texts and particle systems. The material is replaced only if the
// field is present; a name that finds nothing is an error, not a fallback to the control's
// previous material.
void ReadGraphic(Graphic& g, FieldReader& f) {
    f.Read("color", g.color);
    f.Read("raycastTarget", g.raycastTarget);
    std::string material;
    if (f.Read("material", material)) {
        g.material = UiAssets::FindMaterial(material, f.File());
        if (!g.material) {
            f.Fail("material", "no material \"" + material + "\"");
        }
    }
}

// One table for text alignment and for the child alignment of the layout groups, so they accept
// the same nine names. A value added to TextAnchor cannot be used from a file until it is listed
// here.
void ReadAnchor(FieldReader& f, std::string_view field, TextAnchor& out) {
    f.ReadEnum(field, out,
               {{"UpperLeft", TextAnchor::UpperLeft},
                {"UpperCenter", TextAnchor::UpperCenter},
                {"UpperRight", TextAnchor::UpperRight},
                {"MiddleLeft", TextAnchor::MiddleLeft},
                {"MiddleCenter", TextAnchor::MiddleCenter},
                {"MiddleRight", TextAnchor::MiddleRight},
                {"LowerLeft", TextAnchor::LowerLeft},
                {"LowerCenter", TextAnchor::LowerCenter},
                {"LowerRight", TextAnchor::LowerRight}});
}

// The part shared by buttons, sliders, dropdowns and input fields. Colours and sprites are both
// read whatever the transition is, so code can switch the transition later, and an unknown sprite
// name fails even under ColorTint.
void ReadSelectable(Selectable& s, FieldReader& f) {
    f.Read("interactable", s.interactable);
    f.ReadEnum("transition", s.transition,
               {{"None", SelectableTransition::None},
                {"ColorTint", SelectableTransition::ColorTint},
                {"SpriteSwap", SelectableTransition::SpriteSwap}});
    f.Read("normalColor", s.colors.normalColor);
    f.Read("highlightedColor", s.colors.highlightedColor);
    f.Read("pressedColor", s.colors.pressedColor);
    f.Read("disabledColor", s.colors.disabledColor);
    f.Read("colorMultiplier", s.colors.colorMultiplier);
    ReadSprite(f, "highlightedSprite", s.spriteState.highlightedSprite);
    ReadSprite(f, "pressedSprite", s.spriteState.pressedSprite);
    ReadSprite(f, "disabledSprite", s.spriteState.disabledSprite);
    f.ReadReference("targetGraphic", s.targetGraphic);
}

void ReadPadding(FieldReader& f, RectOffset& padding) {
    std::vector<float> values;
    if (!f.Read("padding", values)) {
        return;
    }
    // The values are indexed below, so any other length has to fail first. There is no short form:
    // [8] is rejected, not spread over the four sides, while [8, 8, 2, 4] means 8 left and right,
    // 2 at the top and 4 at the bottom.
    if (values.size() != 4) {
        f.Fail("padding", "expected [left, right, top, bottom]");
    }
    padding = {values[0], values[1], values[2], values[3]};
}

// The reference resolution, the match value and the scale factor are read under either scale mode;
// the reader does not reject a field that belongs to the other mode.
void ReadCanvas(Canvas& c, FieldReader& f) {
    f.Read("sortingOrder", c.sortingOrder);
    f.Read("overrideSorting", c.overrideSorting);
    f.ReadEnum("scaleMode", c.scaleMode,
               {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    f.Read("referenceResolution", c.referenceResolution);
    f.Read("matchWidthOrHeight", c.matchWidthOrHeight);
    f.Read("scaleFactor", c.scaleFactor);
}

void ReadImage(Image& i, FieldReader& f) {
    ReadGraphic(i, f);
    ReadSprite(f, "sprite", i.sprite);
    f.ReadEnum("imageType", i.type,  // "type" names the component kind
               {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    f.Read("fillCenter", i.fillCenter);
    // The fill settings are read for every image type, so an image that code later switches to
    // Filled already has them.
    f.ReadEnum("fillMethod", i.fillMethod,
               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    f.Read("fillOrigin", i.fillOrigin);
    f.Read("fillAmount", i.fillAmount);
    f.Read("preserveAspect", i.preserveAspect);
}

void ReadText(Text& t, FieldReader& f) {
    ReadGraphic(t, f);
    f.Read("text", t.text);
    std::string font;
    // Without this field the font stays as it was, and a null font means the default one. A name
    // that cannot be found fails instead of quietly falling back to that default.
    if (f.Read("font", font)) {
        t.font = UiAssets::FindFont(font, f.File());
        if (!t.font) {
            f.Fail("font", "no font \"" + font + "\"");
        }
    }
    f.Read("fontSize", t.fontSize);
    // Checked whether or not the field was present; the control's initial 14 passes, a written 0
    // does not.
    if (t.fontSize < 1) {
        f.Fail("fontSize", "must be at least 1");
    }
    ReadAnchor(f, "alignment", t.alignment);
    f.Read("lineSpacing", t.lineSpacing);
    f.Read("wrap", t.wrap);
}

void ReadSlider(Slider& s, FieldReader& f) {
    ReadSelectable(s, f);
    f.Read("minValue", s.minValue);
    f.Read("maxValue", s.maxValue);
    f.Read("wholeNumbers", s.wholeNumbers);
    f.ReadEnum("direction", s.direction,
               {{"LeftToRight", SliderDirection::LeftToRight},
                {"RightToLeft", SliderDirection::RightToLeft},
                {"BottomToTop", SliderDirection::BottomToTop},
                {"TopToBottom", SliderDirection::TopToBottom}});
    f.ReadReference("fillRect", s.fillRect);
    f.ReadReference("handleRect", s.handleRect);
    // The value comes last and goes through the setter, so the setter meets the slider with the
    // range, whole-number setting and rects from the file. Moving this up would have it run
    // against the initial range. Without the field the setter is not called.
    float value = s.value();
    if (f.Read("value", value)) {
        s.SetValueWithoutNotify(value);
    }
}

void ReadDropdown(Dropdown& d, FieldReader& f) {
    ReadSelectable(d, f);
    f.Read("options", d.options);
    f.ReadReference("captionText", d.captionText);
    f.Read("itemHeight", d.itemHeight);
    f.Read("maxListHeight", d.maxListHeight);
    f.Read("fontSize", d.fontSize);
    // Set after the options and the caption reference, so the setter runs with the file's list in
    // place rather than an empty or earlier one.
    int value = 0;
    if (f.Read("value", value)) {
        d.SetValueWithoutNotify(value);
    }
}

void ReadInputField(InputField& i, FieldReader& f) {
    ReadSelectable(i, f);
    f.ReadReference("textComponent", i.textComponent);
    f.ReadReference("placeholder", i.placeholder);
    f.Read("characterLimit", i.characterLimit);
    // 0 is accepted; only values below it fail.
    if (i.characterLimit < 0) {
        f.Fail("characterLimit", "must not be negative");
    }
    // The text follows the limit and the text component for the same reason that a slider's value
    // follows its range: the setter should find the field already configured.
    std::string text;
    if (f.Read("text", text)) {
        i.SetTextWithoutNotify(text);
    }
}

// Serves vertical groups as well, through the registration below, so a field added here becomes
// available to both kinds.
void ReadRow(HorizontalLayoutGroup& g, FieldReader& f) {
    ReadPadding(f, g.padding);
    ReadAnchor(f, "childAlignment", g.childAlignment);
    f.Read("spacing", g.spacing);
    f.Read("childControlWidth", g.childControlWidth);
    f.Read("childControlHeight", g.childControlHeight);
    f.Read("childForceExpandWidth", g.childForceExpandWidth);
    f.Read("childForceExpandHeight", g.childForceExpandHeight);
}

void ReadGrid(GridLayoutGroup& g, FieldReader& f) {
    ReadPadding(f, g.padding);
    ReadAnchor(f, "childAlignment", g.childAlignment);
    f.Read("cellSize", g.cellSize);
    f.Read("spacing", g.spacing);
    f.ReadEnum("startCorner", g.startCorner,
               {{"UpperLeft", GridCorner::UpperLeft},
                {"UpperRight", GridCorner::UpperRight},
                {"LowerLeft", GridCorner::LowerLeft},
                {"LowerRight", GridCorner::LowerRight}});
    f.ReadEnum("startAxis", g.startAxis,
               {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    f.ReadEnum("constraint", g.constraint,
               {{"Flexible", GridConstraint::Flexible},
                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                {"FixedRowCount", GridConstraint::FixedRowCount}});
    f.Read("constraintCount", g.constraintCount);
    // Checked under every constraint, so a count of 0 fails even when the grid is Flexible.
    if (g.constraintCount < 1) {
        f.Fail("constraintCount", "must be at least 1");
    }
}

void ReadFitter(ContentSizeFitter& c, FieldReader& f) {
    // Named once so that both axes accept the same words. The array behind an initializer_list
    // lives as long as the variable it initialises, so it is still there for the second call.
    const std::initializer_list<std::pair<std::string_view, FitMode>> modes = {
        {"Unconstrained", FitMode::Unconstrained},
        {"MinSize", FitMode::MinSize},
        {"PreferredSize", FitMode::PreferredSize}};
    f.ReadEnum("horizontalFit", c.horizontalFit, modes);
    f.ReadEnum("verticalFit", c.verticalFit, modes);
}

void ReadLayoutElement(LayoutElement& e, FieldReader& f) {
    f.Read("ignoreLayout", e.ignoreLayout);
    f.Read("minWidth", e.minWidth);
    f.Read("minHeight", e.minHeight);
    f.Read("preferredWidth", e.preferredWidth);
    f.Read("preferredHeight", e.preferredHeight);
    f.Read("flexibleWidth", e.flexibleWidth);
    f.Read("flexibleHeight", e.flexibleHeight);
}

void ReadScrollRect(ScrollRect& s, FieldReader& f) {
    f.ReadReference("content", s.content);
    f.ReadReference("viewport", s.viewport);
    f.Read("horizontal", s.horizontal);
    f.Read("vertical", s.vertical);
    f.ReadEnum("movementType", s.movementType,
               {{"Unrestricted", ScrollMovement::Unrestricted}, {"Clamped", ScrollMovement::Clamped}});
    f.Read("inertia", s.inertia);
    f.Read("decelerationRate", s.decelerationRate);
}

// Reads a JSON number or fails naming the field and what was expected.
float Number(FieldReader& f, std::string_view field, const Json& value, const char* what) {
    // Whole numbers and fractions both pass, so 2 and 2.5 are fine, but the string "2" is not.
    // Since `field` names just the top-level field, `what` tells the reader of the message which
    // nested value was wrong.
    if (!value.is_number()) {
        f.Fail(field, std::string(what) + ": expected a number");
    }
    return value.get<float>();
}

// A missing key gives an empty string, while a value of another type fails. Callers decide what
// empty means: an animator state without a name is an error, a track without a kind is an
// activation track.
std::string String(FieldReader& f, std::string_view field, const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return {};
    }
    if (!found->is_string()) {
        f.Fail(field, std::string(key) + ": expected a string");
    }
    return found->get<std::string>();
}

AnimationClip ReadClip(FieldReader& f, const Json& json) {
    if (!json.is_object()) {
        f.Fail("states", "clip: expected an object");
    }
    AnimationClip clip;
    clip.name = String(f, "states", json, "name");
    // A const JSON object may only be indexed with a key that exists, so `contains` is asked
    // first. The same pattern guards the event times and the timeline clips' numbers.
    clip.length = json.contains("length") ? Number(f, "states", json["length"], "length") : 0;
    clip.loop = json.value("loop", false);
    // A missing list becomes an empty array and the loop does nothing. `value` returns a copy,
    // which the range-for keeps alive until the loop ends.
    for (const Json& curve : json.value("curves", Json::array())) {
        AnimationCurve c;
        c.path = String(f, "states", curve, "path");
        c.property = String(f, "states", curve, "property");
        for (const Json& key : curve.value("keys", Json::array())) {
            // [[0, 1], [0.5, 0]] gives two keys: value 1 at time 0 and value 0 at time 0.5. Both
            // elements are indexed below, so the length is settled here. Keys are stored in file
            // order, without sorting.
            if (!key.is_array() || key.size() != 2) {
                f.Fail("states", "keys: expected [time, value] pairs");
            }
            c.keys.push_back(
                {Number(f, "states", key[0], "key time"), Number(f, "states", key[1], "key value")});
        }
        clip.curves.push_back(std::move(c));
    }
    for (const Json& event : json.value("events", Json::array())) {
        AnimationEvent e;
        e.time = event.contains("time") ? Number(f, "states", event["time"], "event time") : 0;
        // Both strings may be missing and are then empty; an event is kept even without a function
        // name.
        e.functionName = String(f, "states", event, "function");
        e.stringParameter = String(f, "states", event, "string");
        clip.events.push_back(std::move(e));
    }
    return clip;
}

void ReadAnimator(Animator& a, FieldReader& f) {
    f.Read("speed", a.speed);
    f.Read("defaultState", a.defaultState);
    if (const Json* states = f.Raw("states")) {
        if (!states->is_array()) {
            f.Fail("states", "expected a list of {\"name\", \"clip\"}");
        }
        for (const Json& state : *states) {
            const std::string name = String(f, "states", state, "name");
            // Also catches an entry that is not an object: looking up a key in it finds nothing,
            // so its name comes back empty.
            if (name.empty() || !state.contains("clip")) {
                f.Fail("states", "each state needs a \"name\" and a \"clip\"");
            }
            a.AddState(name, std::make_shared<AnimationClip>(ReadClip(f, state["clip"])));
        }
    }
    // Has to follow the loop above, because the states named by the file exist only once they are
    // added. An empty default is allowed, and a default in a file without a states list must name
    // a state the animator already has.
    if (!a.defaultState.empty() && !a.HasState(a.defaultState)) {
        f.Fail("defaultState", "no state \"" + a.defaultState + "\"");
    }
}

TimelineTrackKind TrackKind(FieldReader& f, const std::string& kind) {
    // Empty is what String returns for a missing kind. These words are lower case, unlike the enum
    // names elsewhere, and matched exactly, so "Control" fails.
    if (kind == "activation" || kind.empty()) {
        return TimelineTrackKind::Activation;
    }
    if (kind == "animation") {
        return TimelineTrackKind::Animation;
    }
    if (kind == "control") {
        return TimelineTrackKind::Control;
    }
    // No value is returned after this call, so the function depends on Fail never coming back.
    f.Fail("tracks", "kind: expected activation, animation or control, got \"" + kind + "\"");
}

void ReadTimeline(Timeline& t, FieldReader& f) {
    f.Read("playOnAwake", t.playOnAwake);
    f.Read("duration", t.duration);
    // Tracks are appended to those the timeline already holds, in file order, which is also the
    // order in which they are evaluated.
    const Json* tracks = f.Raw("tracks");
    if (!tracks) {
        return;
    }
    if (!tracks->is_array()) {
        f.Fail("tracks", "expected a list");
    }
    for (const Json& json : *tracks) {
        TimelineTrack track;
        track.name = String(f, "tracks", json, "name");
        track.group = String(f, "tracks", json, "group");
        track.kind = TrackKind(f, String(f, "tracks", json, "kind"));
        track.muted = json.value("muted", false);
        for (const Json& clip : json.value("clips", Json::array())) {
            TimelineClip c;
            c.start = clip.contains("start") ? Number(f, "tracks", clip["start"], "start") : 0;
            // A clip with start 1 and duration 2 runs from 1 up to, but not including, 3. Without
            // a duration it is 0 long: a control clip then starts and stops in the same step, an
            // activation clip never counts as inside, and an animation clip still plays its state,
            // because only its start matters for that.
            c.duration = clip.contains("duration") ? Number(f, "tracks", clip["duration"], "duration") : 0;
            // The path is only stored. It is looked up when the timeline is evaluated, so a target
            // that does not exist is no error here and is skipped during playback.
            c.target = String(f, "tracks", clip, "target");
            c.state = String(f, "tracks", clip, "state");
            track.clips.push_back(std::move(c));
        }
        t.tracks.push_back(std::move(track));
    }
}

void ReadParticles(ParticleSystem& p, FieldReader& f) {
    ReadGraphic(p, f);
    f.Read("duration", p.duration);
    f.Read("looping", p.looping);
    f.Read("playOnAwake", p.playOnAwake);
    f.Read("emissionRate", p.emissionRate);
    f.Read("startSpeed", p.startSpeed);
    f.Read("startLifetime", p.startLifetime);
    f.Read("startSize", p.startSize);
    f.Read("startColor", p.startColor);
    f.Read("gravity", p.gravity);
    f.Read("angle", p.angle);
    f.Read("spread", p.spread);
    f.Read("shapeSize", p.shapeSize);
    f.Read("maxParticles", p.maxParticles);
    // The seed is read as a signed number and converted back, so the upper half of the unsigned
    // range is written as negatives: -1 becomes 4294967295. It is assigned only if the field is
    // present, which keeps the system's own seed otherwise.
    int seed = int(p.seed);
    if (f.Read("seed", seed)) {
        p.seed = uint32_t(seed);
    }
    ReadSprite(f, "sprite", p.sprite);
}

}  // namespace

// The strings are the type names that files use, so changing one breaks the files that contain it,
// whereas the C++ classes can be renamed freely. Types registered without a reader have no fields
// of their own to fill here.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<Canvas>("Canvas", ReadCanvas);
    registry.Register<Image>("Image", ReadImage);
    registry.Register<Text>("Text", ReadText);
    // A button adds no fields to the shared selectable ones, so the helper is its whole reader.
    registry.Register<Button>("Button", ReadSelectable);
    registry.Register<Slider>("Slider", ReadSlider);
    registry.Register<Dropdown>("Dropdown", ReadDropdown);
    registry.Register<InputField>("InputField", ReadInputField);
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ReadRow);
    // A VerticalLayoutGroup converts to the HorizontalLayoutGroup reference that ReadRow takes, so
    // the two kinds share one set of fields.
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                           [](VerticalLayoutGroup& g, FieldReader& f) { ReadRow(g, f); });
    registry.Register<GridLayoutGroup>("GridLayoutGroup", ReadGrid);
    registry.Register<LayoutElement>("LayoutElement", ReadLayoutElement);
    registry.Register<ContentSizeFitter>("ContentSizeFitter", ReadFitter);
    registry.Register<RectSizeNotifier>("RectSizeNotifier");
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<ScrollRect>("ScrollRect", ReadScrollRect);
    registry.Register<EventTrigger>("EventTrigger");
    registry.Register<Animator>("Animator", ReadAnimator);
    registry.Register<Timeline>("Timeline", ReadTimeline);
    registry.Register<ParticleSystem>("ParticleSystem", ReadParticles);
}

}  // namespace Quenbrook::Platform
