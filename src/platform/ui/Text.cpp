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

void Text::AppendText(std::string_view more) {
    if (!more.empty()) {
        text.Append(more);
        Redraw::Mark();
    }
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

namespace {

// The start of the last UTF-8 sequence of `bytes`, perhaps unfinished. Decoding from the start of any
// sequence gives what decoding the whole gives from there, and what comes before it does not depend on
// what follows; four trailing continuation bytes are each a sequence of their own.
size_t LastSequenceStart(std::string_view bytes) {
    for (size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        if ((static_cast<unsigned char>(bytes[bytes.size() - back]) & 0xC0) != 0x80) {
            return bytes.size() - back;
        }
    }
    return bytes.size();
}

}  // namespace

const std::u16string& Text::Text16() {
    const std::string_view bytes = text.str();
    const bool sameLineage = convertedLineage_ == text.Lineage();
    if (sameLineage && convertedBytes_ == bytes.size()) {
        return text16_;
    }
    if (sameLineage && bytes.size() > convertedBytes_) {
        text16_.resize(resumeUnits_);
        text16_ += ToUtf16(bytes.substr(resumeBytes_));
    } else {
        text16_ = ToUtf16(bytes);
    }
    convertedLineage_ = text.Lineage();
    convertedBytes_ = bytes.size();
    resumeBytes_ = LastSequenceStart(bytes);
    resumeUnits_ = text16_.size() - Utf16Length(bytes.substr(resumeBytes_));
    return text16_;
}

size_t Text::SettingsKey() {
    size_t seed = Mix(size_t(ResolvedFont().Id()), size_t(fontSize));
    seed = Mix(Mix(seed, lineSpacing), size_t(alignment) * 2 + size_t(wrap));
    return seed;
}

const TextLayoutResult& Text::Update(CachedLayout& cache, const TextSettings& settings, float width,
                                     float height) {
    const size_t key = SettingsKey();
    // The height of the box only places a text that is not aligned to its top.
    const bool upper = settings.alignment == TextAnchor::UpperLeft ||
                       settings.alignment == TextAnchor::UpperCenter ||
                       settings.alignment == TextAnchor::UpperRight;
    const bool sameBox = cache.lineage != 0 && cache.width == width && (cache.height == height || upper) &&
                         cache.settings == key;
    const bool sameLineage = sameBox && cache.lineage == text.Lineage();
    if (sameLineage && cache.bytes == text.size()) {
        return cache.result;
    }
    const std::u16string& units = Text16();
    if (sameLineage && text.size() > cache.bytes) {
        TextLayout::Extend(units, settings, width, height, cache.result);
    } else {
        TextLayout::Layout(units, settings, width, height, cache.result);
    }
    cache.lineage = text.Lineage();
    cache.bytes = text.size();
    cache.width = width;
    cache.height = height;
    cache.settings = key;
    return cache.result;
}

const TextLayoutResult& Text::Layout() {
    const Rect r = Transform().rect();
    return Update(layout_, Settings(), r.width, r.height);
}

TextLayoutResult Text::LayoutFor(std::string_view utf8, float width, float height) {
    return TextLayout::Layout(ToUtf16(utf8), Settings(), width, height);
}

float Text::preferredWidth() {
    TextSettings unwrapped = Settings();
    unwrapped.wrap = false;
    unwrapped.alignment = TextAnchor::UpperLeft;
    return Update(unwrapped_, unwrapped, 0, 0).width;
}

// The height of the text does not depend on its alignment or on the height of the box.
float Text::preferredHeight() {
    return Layout().height;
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
    size_t seed = Mix(Graphic::Fingerprint(), size_t(text.Hash()));
    seed = Mix(Mix(seed, reinterpret_cast<size_t>(font.get())), size_t(fontSize));
    return Mix(Mix(seed, lineSpacing), size_t(alignment) * 2 + size_t(wrap));
}

}  // namespace Quenbrook::Platform
