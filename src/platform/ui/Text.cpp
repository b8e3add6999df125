// Text control: cached layout, preferred sizes and drawing from the same layout.
#include "platform/ui/Text.h"

#include "platform/core/Utf16.h"
#include "platform/object/GameObject.h"
#include "platform/object/Redraw.h"
#include "platform/text/Fonts.h"

namespace Quenbrook::Platform {

void Text::SetText(std::string value) {
    text = std::move(value);
    Redraw::Mark();
}

Font& Text::ResolvedFont() {
    return font ? *font : *Fonts::Default();
}

TextSettings Text::Settings() {
    TextSettings settings;
    settings.font = &ResolvedFont();
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.wrap = wrap;
    return settings;
}

const std::u16string& Text::Text16() {
    if (convertedText_ != text) {
        convertedText_ = text;
        text16_ = ToUtf16(text);
    }
    return text16_;
}

size_t Text::SettingsKey() {
    size_t seed = Mix(size_t(ResolvedFont().Id()), size_t(fontSize));
    seed = Mix(Mix(seed, lineSpacing), size_t(alignment) * 2 + size_t(wrap));
    return seed;
}

const TextLayoutResult& Text::Layout() {
    const Rect r = Transform().rect();
    const size_t key = SettingsKey();
    if (!hasLayout_ || laidOutText_ != text || laidOutWidth_ != r.width || laidOutHeight_ != r.height ||
        laidOutSettings_ != key) {
        TextLayout::Layout(Text16(), Settings(), r.width, r.height, layout_);
        laidOutText_ = text;
        laidOutWidth_ = r.width;
        laidOutHeight_ = r.height;
        laidOutSettings_ = key;
        hasLayout_ = true;
    }
    return layout_;
}

TextLayoutResult Text::LayoutFor(std::string_view utf8, float width, float height) {
    return TextLayout::Layout(ToUtf16(utf8), Settings(), width, height);
}

float Text::preferredWidth() {
    return TextLayout::PreferredWidth(Text16(), Settings());
}

float Text::preferredHeight() {
    return TextLayout::PreferredHeight(Text16(), Settings(), Transform().rect().width);
}

float Text::PreferredSize(Axis axis) {
    return axis == Axis::Horizontal ? preferredWidth() : preferredHeight();
}

void Text::Draw(UiDrawContext& context) {
    const Color tint = DrawColor(context);
    if (tint.a <= 0 || text.empty()) {
        return;
    }
    const TextLayoutResult& layout = Layout();
    const ScreenQuad quad = Quad();
    context.renderer.DrawText(layout, Settings(), quad.rect, tint, quad.scale);
}

size_t Text::Fingerprint() const {
    size_t seed = Mix(Graphic::Fingerprint(), std::hash<std::string>()(text));
    seed = Mix(Mix(seed, reinterpret_cast<size_t>(font.get())), size_t(fontSize));
    return Mix(Mix(seed, lineSpacing), size_t(alignment) * 2 + size_t(wrap));
}

}  // namespace Quenbrook::Platform
