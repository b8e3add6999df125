// The document container: fonts and text over the engine's fonts, boxes, borders, markers and pictures
// over the renderer, stylesheets and pictures from the web view's fetched resources.
#include "platform/web/WebDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/core/Utf16.h"
#include "platform/text/TextLayout.h"
#include "platform/web/WebDefaultStyle.h"
#include "platform/web/WebUrl.h"

namespace Quenbrook::Platform {

namespace {

// Feeds a page to the litehtml layout engine and answers its callbacks. Build parses the HTML, and
// the callbacks make the fonts, supply style sheets and note by address the sheets and pictures
// not yet there; Layout then places the boxes for a view size. Draw fills canvas_ for the length
// of one call, and the drawing callbacks read renderer, view, scroll and alpha from it. The engine
// counts whole page pixels downwards while the renderer counts screen pixels upwards, so boxes
// pass through ToScreen. A style sheet that arrives later takes effect at the next Build.
constexpr int DEFAULT_FONT_SIZE = 16;
// Weights from here up use the bold face: 500 stays regular, 600 and 700 are bold.
constexpr int BOLD_WEIGHT = 600;
// Tiles of one repeated background picture; a tiny picture over a large box stops there.
constexpr int MAX_TILES = 4096;

// The static is initialised on the first call only, so the default sheet is parsed once and shared
// by the documents.
litehtml::context& Context() {
    // Never freed: the parsed default style outlives every document.
    static auto* context = [] {
        auto* made = new litehtml::context();
        made->load_master_stylesheet(WEB_DEFAULT_STYLE);
        return made;
    }();
    return *context;
}

// Code points of UTF-8 text (invalid bytes become U+FFFD).
std::u32string CodePoints(std::string_view utf8) {
    const std::u16string units = ToUtf16(utf8);
    std::u32string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. A surrogate without its partner is passed on as it stands.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            out.push_back(0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

// The no-break space and the ideographic space are not listed, so split_text does not report them
// as spaces.
bool IsSpace(char32_t ch) {
    return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == U'\f';
}

// Characters that must not begin a line: closing punctuation, small kana, the prolonged sound mark.
bool NoLineStart(char32_t ch) {
    static constexpr std::u32string_view set =
        U"、。，．・：；？！ー～…‥）」』】〕〉》｝］〙〗ゝゞ々ヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョ"
        U"ヮヵヶ"
        U",.;:!?)]}%";
    return set.find(ch) != std::u32string_view::npos;
}

// Characters that must not end a line: opening brackets.
bool NoLineEnd(char32_t ch) {
    static constexpr std::u32string_view set = U"（「『【〔〈《｛［〘〖([{";
    return set.find(ch) != std::u32string_view::npos;
}

}  // namespace

// Nothing is parsed yet: until Build has run there is no document, and drawing, pointer and lookup
// calls return early. A ratio of zero or less, or one that is not a number, becomes 1.
WebDocument::WebDocument(std::string url, std::string html, const WebResources& resources, WebFonts fonts,
                         float pixelRatio)
    : url_(std::move(url)),
      base_(url_),
      html_(std::move(html)),
      resources_(resources),
      fonts_(std::move(fonts)),
      ratio_(pixelRatio > 0 ? pixelRatio : 1) {
}

WebDocument::~WebDocument() {
    document_.reset();  // it hands its fonts back to delete_font while the faces still exist
}

// Starts the page over from the stored HTML. The lists, title and base address are reset before
// parsing because the callbacks fill them again while createFromUTF8 runs.
void WebDocument::Build() {
    missingStyles_.clear();
    wantedPictures_.clear();
    title_.clear();
    base_ = url_;
    // The old document goes before the faces, since its font handles are positions in faces_.
    // Clearing faces_ after the new document is made would leave that one's handles pointing at
    // nothing.
    document_.reset();
    faces_.clear();
    document_ = litehtml::document::createFromUTF8(html_.c_str(), this, &Context());
    // The width is kept from the last Layout, so a rebuild is laid out at once, while a Build
    // before the first Layout only parses.
    if (viewWidth_ > 0) {
        Layout(viewWidth_, viewHeight_);
    }
}

// The ratio is worked into each face's pixel size when the font is created, so a new ratio needs a
// full rebuild and not just another layout.
void WebDocument::SetPixelRatio(float pixelRatio) {
    ratio_ = pixelRatio > 0 ? pixelRatio : 1;
    Build();
}

void WebDocument::Layout(float width, float height) {
    viewWidth_ = width;
    viewHeight_ = height;
    if (document_) {
        // Media queries are checked against the new size first, because they can change which
        // styles the render below lays out with.
        document_->media_changed();
        // The engine lays out in whole pixels, so 360.7 becomes 360, and a view narrower than one
        // pixel is laid out as 1.
        document_->render(std::max(1, int(width)));
    }
}

float WebDocument::Height() const {
    return document_ ? float(document_->height()) : 0.0f;
}

// Turns a page box into a screen rect, flipping y: the box's bottom edge becomes the rect's y.
// With a view from 0 to 800, ratio 2 and scroll 100, a box at y 150 with height 20 gets y = 800 -
// (170 - 100) * 2 = 660 and height 40.
Rect WebDocument::ToScreen(const litehtml::position& box) const {
    const Rect& view = canvas_.view;
    return {view.x + float(box.x) * ratio_,
            view.yMax() - (float(box.y + box.height) - canvas_.scroll) * ratio_, float(box.width) * ratio_,
            float(box.height) * ratio_};
}

// The colour's own alpha is multiplied by the view's, so half-transparent text in a view at 0.5 is
// drawn at about 0.25.
Color WebDocument::ToColor(litehtml::web_color color) const {
    return {color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f,
            color.alpha / 255.0f * canvas_.alpha};
}

// The view is in screen pixels and the scroll in page pixels.
void WebDocument::Draw(Renderer& renderer, Rect view, float scroll, float alpha) {
    if (!document_) {
        return;
    }
    canvas_ = Canvas{&renderer, view, scroll, alpha, 0};
    renderer.PushClip(view);
    // The visible part in page pixels, rounded outwards. At ratio 2 a view 799 high with scroll
    // 10.6 gives rows 10 to 411, which covers the 10.6 to 410.1 really shown; without the extra
    // row a scroll between two pixels could lose the last one.
    const litehtml::position visible(0, int(std::floor(scroll)), int(std::ceil(view.width / ratio_)),
                                     int(std::ceil(view.height / ratio_)) + 1);
    // The page is drawn at the origin because ToScreen takes off the scroll; an offset here would
    // count it twice.
    document_->draw(0, 0, 0, &visible);
    // Clips the engine set and did not take back are popped before the view's own, so the
    // renderer's clip stack ends as it began.
    for (; canvas_.clips > 0; --canvas_.clips) {
        renderer.PopClip();
    }
    renderer.PopClip();
    // Without a renderer the drawing callbacks return at once, so one that comes outside Draw does
    // not use a stale pointer.
    canvas_.renderer = nullptr;
}

void WebDocument::PointerDown(Vector2 point, float scroll) {
    if (!document_) {
        return;
    }
    litehtml::position::vector changed;
    // The point is in page pixels; less the scroll it is the place within the view, which the
    // engine needs for fixed elements. A true result means styles changed, and since these can
    // alter sizes the whole page is laid out again and the list of changed boxes is not used.
    if (document_->on_lbutton_down(int(point.x), int(point.y), int(point.x), int(point.y - scroll),
                                   changed)) {
        document_->render(std::max(1, int(viewWidth_)));
    }
}

// Returns the address of the link that was tapped, or an empty string. The engine calls
// on_anchor_click from within on_lbutton_up, which fills clicked_; it is cleared first so that an
// earlier tap is not returned again. The address is as the engine passes it, not resolved against
// the base.
std::string WebDocument::PointerUp(Vector2 point, float scroll) {
    clicked_.clear();
    if (!document_) {
        return {};
    }
    litehtml::position::vector changed;
    if (document_->on_lbutton_up(int(point.x), int(point.y), int(point.x), int(point.y - scroll), changed)) {
        document_->render(std::max(1, int(viewWidth_)));
    }
    return std::move(clicked_);
}

// Ends a press without a click: the engine drops its pointer state and no link address is
// produced.
void WebDocument::PointerCancel() {
    if (!document_) {
        return;
    }
    litehtml::position::vector changed;
    if (document_->on_mouse_leave(changed)) {
        document_->render(std::max(1, int(viewWidth_)));
    }
}

// Finds the top of an element in page pixels, as for a jump to a fragment. The id is put unescaped
// into a selector, so only plain ids are let through: "a.b" would otherwise ask for id a with
// class b.
std::optional<float> WebDocument::ElementTop(std::string_view id) const {
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
    });
    // The plain test stands before front(), which must not be called on an empty id.
    if (!document_ || !plain || std::isdigit(static_cast<unsigned char>(id.front()))) {
        return std::nullopt;  // not an id a selector can name
    }
    litehtml::element::ptr found = document_->root()->select_one("#" + std::string(id));
    if (!found) {
        return std::nullopt;
    }
    return float(found->get_placement().y);
}

// A base address given by the engine, such as that of a style sheet, goes before the document's
// own.
std::string WebDocument::Absolute(const char* src, const char* baseurl) const {
    const std::string base = baseurl && *baseurl ? std::string(baseurl) : base_;
    return WebUrl::Resolve(base, src ? src : "");
}

// An entry that holds null looks the same as a missing one here, yet it keeps load_image from
// asking for that address again.
std::shared_ptr<Texture> WebDocument::Picture(const std::string& url) const {
    auto found = resources_.pictures.find(url);
    return found == resources_.pictures.end() ? nullptr : found->second;
}

// Handles are positions in faces_ plus one, so 0 stands for no font and gives null, as does a
// handle past the end.
const WebDocument::Face* WebDocument::FaceOf(litehtml::uint_ptr handle) const {
    return handle > 0 && handle <= faces_.size() ? faces_[handle - 1].get() : nullptr;
}

// --- fonts and text ---

litehtml::uint_ptr WebDocument::create_font(const litehtml::tchar_t*, int size, int weight,
                                            litehtml::font_style, unsigned int decoration,
                                            litehtml::font_metrics* fm) {
    // The family name and the slant are not used: fonts differ only in size, weight and
    // decoration.
    auto face = std::make_unique<Face>();
    const bool bold = weight >= BOLD_WEIGHT;
    // Without a bold font the regular one is used and marked, and draw_text then draws each glyph
    // twice, one pixel apart.
    face->font = bold && fonts_.bold ? fonts_.bold.get() : fonts_.regular.get();
    face->fakeBold = bold && !fonts_.bold;
    // Glyphs are measured and drawn at screen size, so 16 at ratio 1.5 becomes 24, while the
    // metrics below are divided back into page pixels for the layout.
    face->pixelSize = std::max(1, int(std::lround(float(size) * ratio_)));
    face->decoration = decoration;
    face->ascent = face->font->Ascent(face->pixelSize);
    if (fm) {
        const float lineHeight = face->font->LineHeight(face->pixelSize);
        fm->height = std::max(1, int(std::ceil(lineHeight / ratio_)));
        fm->ascent = int(std::lround(face->ascent / ratio_));
        // The descent is what remains of the height, so the two parts add up exactly despite
        // rounding; draw_text finds the baseline from the same sum.
        fm->descent = fm->height - fm->ascent;
        fm->x_height = std::max(1, int(std::lround(face->ascent * 0.55f / ratio_)));
        // Underlined and struck-through text needs its spaces drawn too, or the line would break
        // between words.
        fm->draw_spaces =
            (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
    }
    faces_.push_back(std::move(face));
    return faces_.size();
}

void WebDocument::delete_font(litehtml::uint_ptr) {
    // Faces are few and small; they go with the document.
}

int WebDocument::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    const Face* face = FaceOf(hFont);
    if (!face || !text) {
        return 0;
    }
    float width = 0;
    for (char32_t ch : CodePoints(text)) {
        width += face->font->Advance(ch, face->pixelSize);
    }
    if (face->fakeBold && width > 0) {
        // Room for the second strike of a fake bold glyph, which lies one pixel to the right.
        width += 1;
    }
    // Rounded up so that the box is not narrower than its text: 45 screen pixels at ratio 2 are
    // 22.5 and become 23.
    return int(std::ceil(width / ratio_));
}

void WebDocument::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                            litehtml::web_color color, const litehtml::position& pos) {
    const Face* face = FaceOf(hFont);
    if (!face || !text || !canvas_.renderer) {
        return;
    }
    Renderer& renderer = *canvas_.renderer;
    const Color tint = ToColor(color);
    const Rect box = ToScreen(pos);
    if (renderer.ClippedOut(box)) {
        return;
    }
    // The baseline is the box's bottom less the descent, as the layout placed it.
    const float descent = float(pos.height - int(std::lround(face->ascent / ratio_))) * ratio_;
    // With a box 20 high and an ascent of 30 screen pixels at ratio 2, the descent is (20 - 15) *
    // 2 = 10, so the baseline lies 10 above the box's bottom edge.
    const float baseline = box.y + descent;
    const float glyphTop = baseline + face->ascent;
    float x = box.x;
    for (char32_t ch : CodePoints(text)) {
        if (!IsSpace(ch)) {
            renderer.DrawGlyph(*face->font, face->pixelSize, ch, {x, glyphTop}, tint);
            if (face->fakeBold) {
                renderer.DrawGlyph(*face->font, face->pixelSize, ch, {x + 1, glyphTop}, tint);
            }
        }
        // The pen moves on for spaces too, so the decoration lines below, which end at x, run
        // across them.
        x += face->font->Advance(ch, face->pixelSize);
    }
    // Lines grow with the text but stay at least one pixel thick: size 14 gives 1, size 28 gives
    // 2, size 40 gives 3.
    const float thickness = std::max(1.0f, std::round(float(face->pixelSize) / 14));
    if (face->decoration & litehtml::font_decoration_underline) {
        renderer.FillRect({box.x, baseline - 2 * thickness, x - box.x, thickness}, tint);
    }
    if (face->decoration & litehtml::font_decoration_linethrough) {
        renderer.FillRect({box.x, baseline + face->ascent * 0.3f, x - box.x, thickness}, tint);
    }
    if (face->decoration & litehtml::font_decoration_overline) {
        renderer.FillRect({box.x, glyphTop - thickness, x - box.x, thickness}, tint);
    }
}

int WebDocument::pt_to_px(int pt) const {
    // A CSS point is 1/72 inch and a pixel 1/96, so 12pt is 16px. The pixel ratio is left out
    // because create_font applies it.
    return int(std::lround(pt * 96.0 / 72.0));
}

int WebDocument::get_default_font_size() const {
    return DEFAULT_FONT_SIZE;
}

const litehtml::tchar_t* WebDocument::get_default_font_name() const {
    return "sans-serif";
}

void WebDocument::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    // ASCII letters only: kana and kanji have no case, and the pages' Spanish needs no transform.
    if (tt == litehtml::text_transform_uppercase) {
        // The cast is needed because toupper is undefined for the negative values a char of a
        // multi-byte sequence can have.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char ch) { return char(std::toupper(static_cast<unsigned char>(ch))); });
    } else if (tt == litehtml::text_transform_lowercase) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char ch) { return char(std::tolower(static_cast<unsigned char>(ch))); });
    } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    }
}

// Cuts text into the pieces between which the engine may break a line. Spaces separate words, and
// next to a wide-script character a break is allowed between any two characters unless the
// line-start or line-end rule forbids it. With kanji as wide script, 漢字、 gives 漢 and 字、 because
// the comma may not begin a line.
void WebDocument::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                             const std::function<void(const litehtml::tchar_t*)>& on_space) {
    std::string word;
    std::string space;
    char32_t previous = 0;
    for (char32_t ch : CodePoints(text ? text : "")) {
        if (IsSpace(ch)) {
            // The word goes out before the space, so the engine receives the pieces in text order.
            if (!word.empty()) {
                on_word(word.c_str());
                word.clear();
            }
            // Each space character is reported by itself, so a newline in preformatted text is not
            // merged with its neighbours.
            space.clear();
            AppendUtf8(space, ch);
            on_space(space.c_str());
            previous = 0;
            continue;
        }
        const bool wide = TextLayout::IsWideScript(ch) || TextLayout::IsWideScript(previous);
        if (!word.empty() && wide && !NoLineStart(ch) && !NoLineEnd(previous)) {
            on_word(word.c_str());
            word.clear();
        }
        AppendUtf8(word, ch);
        previous = ch;
    }
    if (!word.empty()) {
        on_word(word.c_str());
    }
}

// --- boxes and pictures ---

void WebDocument::FillDisc(Rect box, Color color, bool ring) {
    Renderer& renderer = *canvas_.renderer;
    const float radius = std::min(box.width, box.height) / 2;
    if (radius <= 0) {
        return;
    }
    const Vector2 centre = box.center();
    // The ring is a third of the radius thick, but at least one pixel: radius 6 leaves a hole of
    // radius 4, radius 2 one of radius 1. At radius 1 or less no hole is left and the disc is
    // filled.
    const float inner = ring ? std::max(0.0f, radius - std::max(1.0f, radius / 3)) : 0;
    // One strip per screen row: the renderer draws rectangles only.
    for (float y = -radius; y < radius; y += 1) {
        // The width is taken at the middle of the row. For radius 2 the outermost row has mid
        // -1.5, so half is the root of 4 - 2.25, about 1.32.
        const float mid = y + 0.5f;
        const float half = std::sqrt(std::max(0.0f, radius * radius - mid * mid));
        if (inner > 0 && std::fabs(mid) < inner) {
            const float hole = std::sqrt(inner * inner - mid * mid);
            renderer.FillRect({centre.x - half, centre.y + y, half - hole, 1}, color);
            renderer.FillRect({centre.x + hole, centre.y + y, half - hole, 1}, color);
        } else {
            renderer.FillRect({centre.x - half, centre.y + y, 2 * half, 1}, color);
        }
    }
}

void WebDocument::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    if (!canvas_.renderer) {
        return;
    }
    const Rect box = ToScreen(marker.pos);
    if (!marker.image.empty()) {
        // A marker picture that is not there yet falls through to the plain marker shape.
        if (std::shared_ptr<Texture> picture = Picture(Absolute(marker.image.c_str(), marker.baseurl))) {
            canvas_.renderer->DrawTexture(*picture, {0, 0, float(picture->Width()), float(picture->Height())},
                                          box, {1, 1, 1, canvas_.alpha});
            return;
        }
    }
    const Color color = ToColor(marker.color);
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            break;
        case litehtml::list_style_type_circle:
            FillDisc(box, color, true);
            break;
        case litehtml::list_style_type_square:
            canvas_.renderer->FillRect(box, color);
            break;
        default:
            FillDisc(box, color, false);
            break;
    }
}

void WebDocument::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    const std::string url = Absolute(src, baseurl);
    // Only notes the address, once per picture, and only when it resolves and is not already among
    // the resources.
    if (url.empty() || resources_.pictures.count(url) ||
        std::find(wantedPictures_.begin(), wantedPictures_.end(), url) != wantedPictures_.end()) {
        return;
    }
    wantedPictures_.push_back(url);
}

void WebDocument::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                 litehtml::size& sz) {
    if (std::shared_ptr<Texture> picture = Picture(Absolute(src, baseurl))) {
        // One picture pixel counts as one page pixel, so at ratio 2 a picture 100 wide covers 200
        // screen pixels. A picture not yet there has size 0, and the layout has to run again once
        // it arrives.
        sz.width = picture->Width();
        sz.height = picture->Height();
    } else {
        sz.width = sz.height = 0;
    }
}

void WebDocument::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    if (!canvas_.renderer) {
        return;
    }
    Renderer& renderer = *canvas_.renderer;
    const Rect clip = ToScreen(bg.clip_box);
    if (bg.color.alpha > 0) {
        renderer.FillRect(clip, ToColor(bg.color));
    }
    // Beyond skipping empty pictures, this keeps the tile size above zero, which the divisions and
    // loop steps below depend on.
    if (bg.image.empty() || bg.image_size.width <= 0 || bg.image_size.height <= 0) {
        return;
    }
    std::shared_ptr<Texture> picture = Picture(Absolute(bg.image.c_str(), bg.baseurl.c_str()));
    if (!picture) {
        return;
    }
    const Rect source{0, 0, float(picture->Width()), float(picture->Height())};
    const float tileWidth = float(bg.image_size.width);
    const float tileHeight = float(bg.image_size.height);
    // The first tile at the background's position; repeating axes step back to cover the box.
    float startX = float(bg.position_x);
    float startY = float(bg.position_y);
    const bool repeatX =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY =
        bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    if (repeatX) {
        // Moves the start by whole tiles to at or just before the box's left edge. With the box at
        // 0 and tiles of 20, a position of 50 steps back three tiles to -10, and one of -50 steps
        // forward two, also to -10.
        startX -= std::ceil((startX - float(bg.clip_box.x)) / tileWidth) * tileWidth;
    }
    if (repeatY) {
        startY -= std::ceil((startY - float(bg.clip_box.y)) / tileHeight) * tileHeight;
    }
    // An axis that does not repeat ends one pixel after its start, which gives exactly one pass
    // because a tile is at least one pixel wide.
    const float endX = repeatX ? float(bg.clip_box.right()) : startX + 1;
    const float endY = repeatY ? float(bg.clip_box.bottom()) : startY + 1;
    // Tiles can stick out on every side of the box, and this clip cuts them off.
    renderer.PushClip(clip);
    int tiles = 0;
    // The count is tested in both loops, since ending only the inner one would leave the outer to
    // run through its remaining rows.
    for (float y = startY; y < endY && tiles < MAX_TILES; y += tileHeight) {
        for (float x = startX; x < endX && tiles < MAX_TILES; x += tileWidth, ++tiles) {
            const litehtml::position tile(int(x), int(y), bg.image_size.width, bg.image_size.height);
            renderer.DrawTexture(*picture, source, ToScreen(tile), {1, 1, 1, canvas_.alpha});
        }
    }
    renderer.PopClip();
}

void WebDocument::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                               const litehtml::position& draw_pos, bool) {
    if (!canvas_.renderer) {
        return;
    }
    Renderer& renderer = *canvas_.renderer;
    auto drawn = [](const litehtml::border& side) {
        return side.width > 0 && side.style != litehtml::border_style_none &&
               side.style != litehtml::border_style_hidden;
    };
    // Every style is drawn solid: the pages use plain rules and boxes.
    const litehtml::position& p = draw_pos;
    if (drawn(borders.top)) {
        renderer.FillRect(ToScreen({p.x, p.y, p.width, borders.top.width}), ToColor(borders.top.color));
    }
    if (drawn(borders.bottom)) {
        renderer.FillRect(ToScreen({p.x, p.bottom() - borders.bottom.width, p.width, borders.bottom.width}),
                          ToColor(borders.bottom.color));
    }
    // The side borders span the full height and are drawn after top and bottom, so the corners
    // take their colour.
    if (drawn(borders.left)) {
        renderer.FillRect(ToScreen({p.x, p.y, borders.left.width, p.height}), ToColor(borders.left.color));
    }
    if (drawn(borders.right)) {
        renderer.FillRect(ToScreen({p.right() - borders.right.width, p.y, borders.right.width, p.height}),
                          ToColor(borders.right.color));
    }
}

// An axis marked not valid is not to be clipped, so it takes the view's full extent. Rounded
// corners are ignored and the clip stays a plain rectangle.
void WebDocument::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool valid_x,
                           bool valid_y) {
    if (!canvas_.renderer) {
        return;
    }
    Rect clip = ToScreen(pos);
    if (!valid_x) {
        clip.x = canvas_.view.x;
        clip.width = canvas_.view.width;
    }
    if (!valid_y) {
        clip.y = canvas_.view.y;
        clip.height = canvas_.view.height;
    }
    canvas_.renderer->PushClip(clip);
    ++canvas_.clips;
}

void WebDocument::del_clip() {
    // The view's own clip is not in the count, so an extra call from the engine cannot remove it.
    if (canvas_.renderer && canvas_.clips > 0) {
        canvas_.renderer->PopClip();
        --canvas_.clips;
    }
}

// --- the page and its surroundings ---

void WebDocument::set_caption(const litehtml::tchar_t* caption) {
    title_ = caption ? caption : "";
}

void WebDocument::set_base_url(const litehtml::tchar_t* base_url) {
    // Resolved against the page's address and not the current base, so a relative base does not
    // build on an earlier one. If nothing comes of it the old base stays.
    const std::string resolved = WebUrl::Resolve(url_, base_url ? base_url : "");
    if (!resolved.empty()) {
        base_ = resolved;
    }
}

void WebDocument::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {
    // Only stylesheet links matter; they come through import_css.
}

void WebDocument::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    // Runs inside PointerUp, which returns the stored address to its caller.
    clicked_ = url ? url : "";
}

void WebDocument::set_cursor(const litehtml::tchar_t*) {
    // Touch screens show no cursor.
}

void WebDocument::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                             litehtml::tstring& baseurl) {
    const std::string absolute = WebUrl::Resolve(baseurl.empty() ? base_ : baseurl, url);
    // The base is read above and then replaced by the sheet's own address, so that relative
    // addresses inside the sheet resolve against the sheet and not the page.
    baseurl = absolute;
    if (absolute.empty()) {
        return;
    }
    auto found = resources_.styles.find(absolute);
    if (found != resources_.styles.end()) {
        text = found->second;
    } else if (std::find(missingStyles_.begin(), missingStyles_.end(), absolute) == missingStyles_.end()) {
        // The text stays as it was and the address is noted once. The engine asks again when Build
        // parses the page anew.
        missingStyles_.push_back(absolute);
    }
}

void WebDocument::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, int(viewWidth_), int(viewHeight_));
}

std::shared_ptr<litehtml::element> WebDocument::create_element(const litehtml::tchar_t*,
                                                               const litehtml::string_map&,
                                                               const std::shared_ptr<litehtml::document>&) {
    return nullptr;  // the layout engine's own elements
}

void WebDocument::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = int(viewWidth_);
    media.height = int(viewHeight_);
    // The device is reported as large as the view, so device-width queries answer as width queries
    // do.
    media.device_width = int(viewWidth_);
    media.device_height = int(viewHeight_);
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    // CSS counts 96 dots per inch at ratio 1, so ratio 2 reports 192.
    media.resolution = int(std::lround(96 * ratio_));
}

void WebDocument::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // A fixed answer, whatever language the page declares.
    language = "en";
    culture.clear();
}

}  // namespace Quenbrook::Platform
