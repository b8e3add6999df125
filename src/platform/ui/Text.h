// The text control: a string laid out in its rect with a font, size, colour, alignment and spacing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextString.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace Quenbrook::Platform {

// Sizes are in the control's own units (reference pixels under a scaled canvas); drawing scales the
// laid-out text, so the lines on screen are always the lines of Layout().
class Text : public Graphic, public ILayoutElement {
  public:
    TextString text;             // UTF-8; assign to replace it, or AppendText
    std::shared_ptr<Font> font;  // null: Fonts::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;  // false: lines only end at line feeds and run past the rect

    Text() { raycastTarget = false; }

    void SetText(std::string value);
    // Adds to the end of the text; what is derived from the text (its UTF-16 form, its layout, its
    // fingerprint) is extended by the new part only, so a text that grows costs what it gains.
    void AppendText(std::string_view more);

    // Layout of `text` in the control's current rect (cached until text, rect or settings change).
    const TextLayoutResult& Layout();
    // The UTF-16 index of the first character of each laid-out line.
    std::vector<uint32_t> LineStarts() { return Layout().LineStarts(); }
    // Lays out another string with this control's font and settings in a box of the given size.
    TextLayoutResult LayoutFor(std::string_view utf8, float width, float height);

    // Width of the text with no wrapping; height of the text wrapped at the current width.
    float preferredWidth();
    float preferredHeight();

    TextSettings Settings();
    Font& ResolvedFont();

    void Draw(UiDrawContext& context) override;
    float PreferredSize(Axis axis) override;

  protected:
    size_t Fingerprint() const override;

  private:
    // A layout of the text in a box, kept as the text grows.
    struct CachedLayout {
        TextLayoutResult result;
        uint64_t lineage = 0;  // of the text laid out (0: none yet)
        size_t bytes = 0;
        float width = -1;
        float height = -1;
        size_t settings = 0;
    };
    const TextLayoutResult& Update(CachedLayout& cache, const TextSettings& settings, float width,
                                   float height);
    const std::u16string& Text16();
    size_t SettingsKey();

    CachedLayout layout_;
    CachedLayout unwrapped_;  // for the preferred width
    std::u16string text16_;
    uint64_t convertedLineage_ = 0;
    size_t convertedBytes_ = 0;
    // Where the conversion of a longer text resumes: the start of the last, perhaps unfinished, UTF-8
    // sequence, and the UTF-16 length of what comes before it.
    size_t resumeBytes_ = 0;
    size_t resumeUnits_ = 0;
};

}  // namespace Quenbrook::Platform
