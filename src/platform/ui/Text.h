// The text control: a string laid out in its rect with a font, size, colour, alignment and spacing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace Quenbrook::Platform {

// Sizes are in the control's own units (reference pixels under a scaled canvas); drawing scales the
// laid-out text, so the lines on screen are always the lines of Layout().
class Text : public Graphic, public ILayoutElement {
  public:
    std::string text;            // UTF-8
    std::shared_ptr<Font> font;  // null: Fonts::Default()
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;  // false: lines only end at line feeds and run past the rect

    Text() { raycastTarget = false; }

    void SetText(std::string value);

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
    TextLayoutResult layout_;
    std::string laidOutText_;
    std::u16string text16_;
    std::string convertedText_;
    bool hasLayout_ = false;
    float laidOutWidth_ = -1;
    float laidOutHeight_ = -1;
    size_t laidOutSettings_ = 0;
    const std::u16string& Text16();
    size_t SettingsKey();
};

}  // namespace Quenbrook::Platform
