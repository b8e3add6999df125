// One HTML page laid out and drawn for the web view: the layout engine's document and its container over
// the engine's fonts and drawing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <litehtml/litehtml.h>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/web/WebFonts.h"

namespace Quenbrook::Platform {

// The stylesheets and pictures a web view has fetched, by absolute address; shared by its pages.
struct WebResources {
    std::map<std::string, std::string> styles;                 // "" for one that failed
    std::map<std::string, std::shared_ptr<Texture>> pictures;  // null for one that failed
};

// Lengths are CSS pixels; `pixelRatio` screen pixels make one. Page coordinates run from the document's
// top-left corner, y downwards.
class WebDocument final : public litehtml::document_container {
  public:
    WebDocument(std::string url, std::string html, const WebResources& resources, WebFonts fonts,
                float pixelRatio);
    virtual ~WebDocument();
    WebDocument(const WebDocument&) = delete;
    WebDocument& operator=(const WebDocument&) = delete;

    // Parses the page with the stylesheets the resources hold (again after more have arrived). Afterwards
    // MissingStyles names the stylesheets it links that are not fetched yet, WantedPictures the pictures.
    void Build();
    const std::vector<std::string>& MissingStyles() const { return missingStyles_; }
    const std::vector<std::string>& WantedPictures() const { return wantedPictures_; }

    // Lays the page out for a view of `width` x `height` (again after pictures arrived).
    void Layout(float width, float height);
    float Height() const;

    // Draws the part of the page from `scroll` down into `view` (screen pixels), clipped to it.
    void Draw(Renderer& renderer, Rect view, float scroll, float alpha);

    // A press and its release at a point of the page; the release returns the link it clicked (the
    // address as the page wrote it, empty when none).
    void PointerDown(Vector2 point, float scroll);
    std::string PointerUp(Vector2 point, float scroll);
    void PointerCancel();

    // Where the element with this id begins on the page.
    std::optional<float> ElementTop(std::string_view id) const;

    const std::string& Url() const { return url_; }
    // The address relative links are resolved against (the page's, or its <base>).
    const std::string& BaseUrl() const { return base_; }
    const std::string& Title() const { return title_; }
    float PixelRatio() const { return ratio_; }
    // Parses the page again for another ratio (its fonts are made for one).
    void SetPixelRatio(float pixelRatio);

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    // Japanese and Chinese text may break between any two characters, except before closing
    // punctuation and small kana and after opening brackets.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

  private:
    struct Face {
        Font* font = nullptr;
        int pixelSize = 1;  // screen pixels
        bool fakeBold = false;
        unsigned decoration = 0;
        float ascent = 0;  // screen pixels
    };
    // What a Draw call draws into.
    struct Canvas {
        Renderer* renderer = nullptr;
        Rect view;
        float scroll = 0;
        float alpha = 1;
        int clips = 0;
    };

    Rect ToScreen(const litehtml::position& box) const;
    Color ToColor(litehtml::web_color color) const;
    std::string Absolute(const char* src, const char* baseurl) const;
    std::shared_ptr<Texture> Picture(const std::string& url) const;
    void FillDisc(Rect box, Color color, bool ring);
    const Face* FaceOf(litehtml::uint_ptr handle) const;

    std::string url_;
    std::string base_;
    std::string html_;
    std::string title_;
    const WebResources& resources_;
    WebFonts fonts_;
    float ratio_;
    std::shared_ptr<litehtml::document> document_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::string> missingStyles_;
    std::vector<std::string> wantedPictures_;
    std::string clicked_;
    float viewWidth_ = 0;
    float viewHeight_ = 0;
    Canvas canvas_;
};

}  // namespace Quenbrook::Platform
