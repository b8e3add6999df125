// The web view: an HTML page fetched over HTTP or from a file, laid out and drawn inside the screen with
// margins, followed by its links, scrolled by drag and wheel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/web/WebDocument.h"
#include "platform/web/WebFetcher.h"

namespace Quenbrook::Platform {

// Each callback may be empty. They are called on the main thread from the view's frame step or from
// the pointer event that caused them, never from inside LoadURL.
struct WebViewCallbacks {
    // A link to "app:<message>" was followed; the message is percent-decoded.
    std::function<void(const std::string& message)> message;
    // A page could not be loaded: the message names the address and the cause. The page shown stays.
    std::function<void(const std::string& message)> error;
    // A page is shown and its stylesheets and pictures have arrived (or failed); `url` as asked for.
    std::function<void(const std::string& url)> loaded;
};

// Put it on an object of its own: it draws in screen pixels inside its margins, whatever its rect, above
// the screens (a canvas of its own at SORTING_ORDER) and below dialogs. Hidden until SetVisible(true).
// Pages are laid out in CSS pixels, `pixelRatio` screen pixels each.
class WebView final : public Graphic,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
  public:
    static constexpr int SORTING_ORDER = 800;
    // Links with this scheme raise the message callback instead of loading a page.
    static constexpr std::string_view MESSAGE_SCHEME = "app";
    // Stylesheets may import others; the page is shown after this many rounds of fetching them.
    static constexpr int MAX_STYLE_ROUNDS = 4;

    std::shared_ptr<Font> font;       // null: Fonts::Default(); bold text uses its bold sibling file
    float pixelRatio = 0;             // 0: the screen's scale over the 960 x 540 reference layout
    float wheelStep = 40;             // CSS pixels per wheel step
    bool inertia = true;              // the page glides on after a flick
    float decelerationRate = 0.135f;  // fraction of the glide's speed left after one second

    WebView() = default;
    ~WebView() override;

    // Sets the callbacks; not transparent: the view's rect is filled with `color` (white) under the page.
    void Init(WebViewCallbacks callbacks, bool transparent = false);
    // Starts loading `url` (absolute: http, https or file) and forgets the fetched stylesheets and
    // pictures. The page shown stays until the new one is ready. Never waits.
    void LoadURL(const std::string& url);
    // Distances in screen pixels from the screen's edges to the view's.
    void SetMargins(int left, int top, int right, int bottom);
    void SetVisible(bool visible);
    bool GetVisibility() const { return visible_; }

    // The address of the page shown (empty before the first).
    const std::string& Url() const { return shownUrl_; }
    const std::string& Title() const;
    bool IsLoading() const { return loading_; }
    // The view's rect on screen (root pixels, y up).
    Rect ViewRect() const;
    float PixelRatio() const;
    // How far the page is scrolled, in CSS pixels from its top; 0 .. MaxScroll().
    float ScrollPosition() const { return scroll_; }
    float MaxScroll() const;
    void SetScrollPosition(float position);
    float ContentHeight() const;

    void Awake() override;
    void Update() override;
    void OnLayout() override;
    void OnDestroy() override;
    void Draw(UiDrawContext& context) override;
    bool HitTest(Vector2 world) const override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  protected:
    size_t Fingerprint() const override;

  private:
    enum class EventKind { Message, Error, Loaded };
    struct PendingEvent {
        EventKind kind;
        std::string text;
    };

    WebFetcher& Fetcher();
    void Navigate(const std::string& url, bool followedLink);
    void OnPage(const std::string& url, const WebResponse& response);
    void BuildPending();
    void ShowPending();
    void OnPicture(const std::string& url, const WebResponse& response);
    void FinishLoad();
    void FollowLink(const std::string& href);
    void ScrollBy(float delta);
    void SyncLayout();
    Vector2 ToPage(Vector2 screen) const;
    bool TopMostAt(Vector2 screen) const;
    // Raises the queued callbacks; returns false when a callback destroyed the view.
    bool RaiseEvents();

    WebViewCallbacks callbacks_;
    bool transparent_ = false;
    bool visible_ = false;
    int margins_[4] = {0, 0, 0, 0};  // left, top, right, bottom

    std::unique_ptr<WebFetcher> fetcher_;
    WebResources resources_;
    std::unique_ptr<WebDocument> page_;     // shown
    std::unique_ptr<WebDocument> pending_;  // loading, shown once its stylesheets are in
    std::string pendingUrl_;                // as asked for
    std::string shownUrl_;
    bool loading_ = false;
    int styleRounds_ = 0;
    int stylesFetching_ = 0;
    int picturesFetching_ = 0;
    std::vector<PendingEvent> events_;

    float scroll_ = 0;
    float velocity_ = 0;  // CSS pixels per second, while gliding
    bool dragging_ = false;
    bool dragged_ = false;  // since the last press: the release is no click
    Vector2 laidOutSize_{};
    float builtRatio_ = 0;
    size_t drawnState_ = 0;  // bumped whenever what the page shows changes
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quenbrook::Platform
