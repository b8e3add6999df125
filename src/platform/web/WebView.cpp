// Loading (page, then its stylesheets, then its pictures), showing, links, scrolling and the callbacks.
#include "platform/web/WebView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Hex.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/RectTransform.h"
#include "platform/object/Redraw.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/web/WebHtml.h"
#include "platform/web/WebUrl.h"

namespace Quenbrook::Platform {

namespace {

// The screen size at which an automatic pixel ratio is 1.
constexpr float REFERENCE_WIDTH = 960;
constexpr float REFERENCE_HEIGHT = 540;

// Malformed escapes stay as written and "+" is not turned into a space: "%41%zz" gives "A%zz".
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += char(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsWebScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https";
}

// A page from a server reaches servers only: neither its links nor its stylesheets and pictures may name
// local files.
bool MayReach(const std::string& page, const std::string& target) {
    // A page with another scheme, such as file, may reach any address. Targets must be absolute:
    // one without a scheme is refused to a web page.
    return !IsWebScheme(WebUrl::Scheme(page)) || IsWebScheme(WebUrl::Scheme(target));
}

const char* const REFUSED = "a page from the web may not open this address";

}  // namespace

WebView::~WebView() {
    *alive_ = false;
}

void WebView::Init(WebViewCallbacks callbacks, bool transparent) {
    callbacks_ = std::move(callbacks);
    transparent_ = transparent;
    Redraw::Mark();
}

// Made on first use, so Update and OnDestroy must allow for a null fetcher_.
WebFetcher& WebView::Fetcher() {
    if (!fetcher_) {
        fetcher_ = std::make_unique<WebFetcher>();
    }
    return *fetcher_;
}

void WebView::Awake() {
    // A Canvas already on the object keeps its own sorting.
    if (!gameObject().GetComponent<Canvas>()) {
        Canvas& canvas = gameObject().AddComponent<Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = SORTING_ORDER;
    }
}

void WebView::OnDestroy() {
    if (fetcher_) {
        // The fetch handlers capture this view, so none may run once it is destroyed.
        fetcher_->CancelAll();
    }
    events_.clear();
}

void WebView::LoadURL(const std::string& url) {
    // Emptied in place, because the documents hold a reference to resources_. Followed links call
    // Navigate directly and so reuse what earlier pages fetched.
    resources_ = WebResources{};
    Navigate(url, false);
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
    Redraw::Mark();
}

void WebView::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) {
        velocity_ = 0;
    }
    Redraw::Mark();
}

const std::string& WebView::Title() const {
    static const std::string none;
    return page_ ? page_->Title() : none;
}

// Screen y runs upwards, so the bottom margin is the origin. A 1000 x 600 screen with margins 10,
// 20, 30, 40 (left, top, right, bottom) gives x 10, y 40, width 960, height 540.
Rect WebView::ViewRect() const {
    const Vector2 screen = RectTransform::RootSize();
    const float width = std::max(0.0f, screen.x - float(margins_[0] + margins_[2]));
    const float height = std::max(0.0f, screen.y - float(margins_[1] + margins_[3]));
    return {float(margins_[0]), float(margins_[3]), width, height};
}

float WebView::PixelRatio() const {
    if (pixelRatio > 0) {
        return pixelRatio;
    }
    const Vector2 screen = RectTransform::RootSize();
    // The tighter side decides: 1920 x 1080 gives 2, 1920 x 540 gives 1. The floor of 0.1 keeps
    // the divisions by the ratio away from zero.
    const float fit = std::min(screen.x / REFERENCE_WIDTH, screen.y / REFERENCE_HEIGHT);
    return fit > 0.1f ? fit : 0.1f;
}

float WebView::ContentHeight() const {
    return page_ ? page_->Height() : 0.0f;
}

float WebView::MaxScroll() const {
    if (!page_) {
        return 0;
    }
    // In CSS pixels, like scroll_: a page 2000 high in a view of 1080 screen pixels at ratio 2
    // scrolls to 2000 - 540 = 1460.
    return std::max(0.0f, page_->Height() - ViewRect().height / PixelRatio());
}

void WebView::SetScrollPosition(float position) {
    // Also called with the current scroll_ after a new layout, to pull it back into a range that
    // may have shrunk.
    const float clamped = std::clamp(position, 0.0f, MaxScroll());
    if (clamped != scroll_) {
        scroll_ = clamped;
        Redraw::Mark();
    }
}

void WebView::ScrollBy(float delta) {
    const float wanted = scroll_ + delta;
    SetScrollPosition(wanted);
    if (scroll_ != wanted) {
        velocity_ = 0;  // held at an end: the glide stops there
    }
}

// --- loading ---

void WebView::Navigate(const std::string& url, bool followedLink) {
    // A message address loads nothing: the decoded text after its colon is queued for RaiseEvents,
    // and the page stays.
    if (WebUrl::Scheme(url) == MESSAGE_SCHEME) {
        events_.push_back(
            {EventKind::Message, PercentDecoded(std::string_view(url).substr(MESSAGE_SCHEME.size() + 1))});
        return;
    }
    // A link within the shown page only scrolls, and an unknown id does nothing. LoadURL with the
    // same address still loads again.
    if (followedLink && page_ && !WebUrl::Fragment(url).empty() &&
        WebUrl::WithoutFragment(url) == WebUrl::WithoutFragment(page_->Url())) {
        if (std::optional<float> top = page_->ElementTop(WebUrl::Fragment(url))) {
            SetScrollPosition(*top);
            velocity_ = 0;
        }
        return;
    }
    // Only links are held to this rule; an address given to LoadURL comes from the program and may
    // be of any kind.
    if (followedLink && page_ && !MayReach(page_->Url(), url)) {
        events_.push_back({EventKind::Error, url + ": " + REFUSED});
        return;
    }
    // Cancelled handlers never run, so no late answer can count down the counters reset below. The
    // old page_ stays on show until ShowPending replaces it.
    Fetcher().CancelAll();
    pending_.reset();
    pendingUrl_ = url;
    loading_ = true;
    styleRounds_ = 0;
    stylesFetching_ = 0;
    picturesFetching_ = 0;
    Fetcher().Fetch(url, [this, url](const WebResponse& response) { OnPage(url, response); });
}

void WebView::OnPage(const std::string& url, const WebResponse& response) {
    if (!response.Ok()) {
        loading_ = false;
        events_.push_back({EventKind::Error, url + ": " + response.error});
        return;
    }
    // Checked before a WebDocument exists, so the recursive parser never meets such a page. A
    // bound of 256 passes, 257 is refused.
    if (WebHtml::NestingBound(response.body) > WebHtml::MAX_NESTING) {
        loading_ = false;
        events_.push_back({EventKind::Error, url + ": the page nests its elements more than " +
                                                 std::to_string(WebHtml::MAX_NESTING) + " deep"});
        return;
    }
    std::string address = response.effectiveUrl.empty() ? url : response.effectiveUrl;
    if (WebUrl::Fragment(address).empty() && !WebUrl::Fragment(url).empty()) {
        address = std::string(WebUrl::WithoutFragment(address)) + "#" + std::string(WebUrl::Fragment(url));
    }
    try {
        pending_ = std::make_unique<WebDocument>(address, response.body, resources_, WebFonts::For(font),
                                                 PixelRatio());
    } catch (const std::exception& failure) {
        loading_ = false;
        events_.push_back({EventKind::Error, url + ": " + failure.what()});
        return;
    }
    BuildPending();
}

// Builds, fetches the stylesheets found missing, and builds again, since a fetched sheet may
// import others. After MAX_STYLE_ROUNDS rounds the page is shown with what has arrived.
void WebView::BuildPending() {
    pending_->Build();
    const std::vector<std::string>& missing = pending_->MissingStyles();
    if (missing.empty() || styleRounds_ >= MAX_STYLE_ROUNDS) {
        ShowPending();
        return;
    }
    ++styleRounds_;
    // Copied: the fetches below must not read a list that the next Build replaces.
    std::vector<std::string> wanted;
    for (const std::string& style : missing) {
        if (MayReach(pending_->Url(), style)) {
            wanted.push_back(style);
        } else {
            Log::Warning("web view: stylesheet " + style + ": " + REFUSED);
            // An empty entry marks the sheet as failed, so it no longer counts as not yet fetched.
            resources_.styles[style] = std::string();
        }
    }
    // Nothing to wait for, so build again at once; styleRounds_ has already gone up, which bounds
    // this recursion.
    if (wanted.empty()) {
        BuildPending();
        return;
    }
    stylesFetching_ = int(wanted.size());
    for (const std::string& style : wanted) {
        Fetcher().Fetch(style, [this, style](const WebResponse& response) {
            if (!response.Ok()) {
                Log::Warning("web view: stylesheet " + style + ": " + response.error);
            }
            resources_.styles[style] = response.Ok() ? response.body : std::string();
            // Failed sheets count down too, so one bad address cannot hold the page back.
            if (--stylesFetching_ == 0 && pending_) {
                BuildPending();
            }
        });
    }
}

void WebView::ShowPending() {
    page_ = std::move(pending_);
    shownUrl_ = pendingUrl_;
    builtRatio_ = page_->PixelRatio();
    // Forgetting the old size makes SyncLayout lay out the new page even in an unchanged view.
    // That must come before ElementTop and the scroll clamp, which both need the laid-out page.
    laidOutSize_ = {};
    scroll_ = 0;
    velocity_ = 0;
    SyncLayout();
    if (std::optional<float> top = page_->ElementTop(WebUrl::Fragment(page_->Url()))) {
        SetScrollPosition(*top);
    }
    ++drawnState_;
    Redraw::Mark();
    std::vector<std::string> pictures;
    for (const std::string& picture : page_->WantedPictures()) {
        if (MayReach(page_->Url(), picture)) {
            pictures.push_back(picture);
        } else {
            Log::Warning("web view: picture " + picture + ": " + REFUSED);
            resources_.pictures[picture] = nullptr;
        }
    }
    picturesFetching_ = int(pictures.size());
    for (const std::string& picture : pictures) {
        Fetcher().Fetch(picture,
                        [this, picture](const WebResponse& response) { OnPicture(picture, response); });
    }
    // With no picture to fetch, OnPicture would never run to end the load.
    if (pictures.empty()) {
        FinishLoad();
    }
}

void WebView::OnPicture(const std::string& url, const WebResponse& response) {
    std::shared_ptr<Texture> picture;
    if (!response.Ok()) {
        Log::Warning("web view: picture " + url + ": " + response.error);
    } else {
        try {
            picture = Texture::FromImageBytes(
                {reinterpret_cast<const uint8_t*>(response.body.data()), response.body.size()}, url);
        } catch (const std::exception& failure) {
            Log::Warning(std::string("web view: ") + failure.what());
        }
    }
    resources_.pictures[url] = picture;
    if (page_ && picture) {
        // The picture's size is known only now and can move everything below it.
        page_->Layout(laidOutSize_.x, laidOutSize_.y);
        SetScrollPosition(scroll_);
        ++drawnState_;
        Redraw::Mark();
    }
    if (--picturesFetching_ == 0) {
        FinishLoad();
    }
}

void WebView::FinishLoad() {
    loading_ = false;
    // The address that was asked for, not the one a redirect led to.
    events_.push_back({EventKind::Loaded, shownUrl_});
}

void WebView::FollowLink(const std::string& href) {
    // Message links skip Resolve, so their text reaches the callback as the page wrote it.
    if (WebUrl::Scheme(href) == MESSAGE_SCHEME) {
        Navigate(href, true);
        return;
    }
    const std::string target = WebUrl::Resolve(page_ ? page_->BaseUrl() : std::string(), href);
    if (target.empty()) {
        events_.push_back({EventKind::Error, href + ": not a valid address"});
        return;
    }
    Navigate(target, true);
}

// Returns false when a handler destroyed the view; the caller must not touch a member after that.
// Events queued by a handler land in the emptied events_ and wait for the next call.
bool WebView::RaiseEvents() {
    if (events_.empty()) {
        return true;
    }
    const std::weak_ptr<bool> alive = alive_;
    std::vector<PendingEvent> raised;
    raised.swap(events_);
    for (const PendingEvent& event : raised) {
        // A copy, so a handler that calls Init does not replace the function being run.
        std::function<void(const std::string&)> handler;
        switch (event.kind) {
            case EventKind::Message:
                handler = callbacks_.message;
                break;
            case EventKind::Error:
                handler = callbacks_.error;
                break;
            case EventKind::Loaded:
                handler = callbacks_.loaded;
                break;
        }
        if (handler) {
            handler(event.text);
        }
        // expired() comes first: IsDestroyed may only be asked while the object still exists.
        if (alive.expired() || IsDestroyed()) {
            return false;
        }
    }
    return true;
}

// --- the frame ---

void WebView::SyncLayout() {
    const float ratio = PixelRatio();
    if (page_ && ratio != builtRatio_) {
        // Fonts are made for one ratio: the page is parsed again with the new one.
        page_->SetPixelRatio(ratio);
        builtRatio_ = ratio;
        laidOutSize_ = {};
    }
    const Rect view = ViewRect();
    const Vector2 size{view.width / ratio, view.height / ratio};
    if (page_ && size != laidOutSize_) {
        laidOutSize_ = size;
        page_->Layout(size.x, size.y);
        SetScrollPosition(scroll_);
        ++drawnState_;
    }
}

void WebView::Update() {
    if (fetcher_) {
        fetcher_->Poll();
    }
    const float wheel = Input::MouseScrollDelta();
    // The scene raycast comes last, so it runs only for a wheel turn over a visible view with a
    // page.
    if (wheel != 0 && visible_ && page_ && ViewRect().Contains(Input::MousePosition()) &&
        TopMostAt(Input::MousePosition())) {
        velocity_ = 0;
        SetScrollPosition(scroll_ - wheel * wheelStep);
    }
    if (!dragging_ && inertia && velocity_ != 0) {
        const float dt = float(Time::unscaledDeltaTime);
        ScrollBy(velocity_ * dt);
        // Decay by elapsed time makes the glide independent of the frame rate: at a rate of 0.25,
        // two steps of half a second halve the speed twice, the same as one step of a second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1) {
            velocity_ = 0;
        }
    }
    // Last, because a handler may destroy the view.
    RaiseEvents();
}

void WebView::OnLayout() {
    SyncLayout();
    Graphic::OnLayout();
}

bool WebView::TopMostAt(Vector2 screen) const {
    const std::vector<GameObject*> roots = SceneLoader::AllRootObjects();
    return EventSystem::Raycast(screen, roots) == this;
}

// Whatever changes the picture has to be mixed in here; changes inside the page enter through
// drawnState_, which is why the code raises it after layouts and pointer calls.
size_t WebView::Fingerprint() const {
    size_t seed = Graphic::Fingerprint();
    seed = Mix(seed, size_t(visible_));
    seed = Mix(seed, size_t(transparent_));
    for (int margin : margins_) {
        seed = Mix(seed, size_t(margin));
    }
    seed = Mix(seed, scroll_);
    seed = Mix(seed, drawnState_);
    return seed;
}

void WebView::Draw(UiDrawContext& context) {
    if (!visible_) {
        return;
    }
    const Rect view = ViewRect();
    if (view.width <= 0 || view.height <= 0) {
        return;
    }
    if (!transparent_) {
        context.renderer.FillRect(view, DrawColor(context));
    }
    if (page_) {
        page_->Draw(context.renderer, view, scroll_, context.alpha);
    }
}

bool WebView::HitTest(Vector2 world) const {
    return visible_ && ViewRect().Contains(world);
}

// --- pointer ---

Vector2 WebView::ToPage(Vector2 screen) const {
    const Rect view = ViewRect();
    const float ratio = PixelRatio();
    // Flips y and adds the scroll: with the view's top at 1080, ratio 2 and scroll 100, screen y
    // 880 is page y 200 / 2 + 100 = 200.
    return {(screen.x - view.x) / ratio, (view.yMax() - screen.y) / ratio + scroll_};
}

void WebView::OnPointerDown(PointerEventData& data) {
    velocity_ = 0;
    dragged_ = false;
    if (page_) {
        page_->PointerDown(ToPage(data.position), scroll_);
        ++drawnState_;
    }
}

void WebView::OnPointerUp(PointerEventData& data) {
    // A release inside the view without a drag is left alone here, as OnPointerClick finishes that
    // press with PointerUp.
    if (page_ && (dragged_ || !ViewRect().Contains(data.position))) {
        page_->PointerCancel();
        ++drawnState_;
    }
}

void WebView::OnPointerClick(PointerEventData& data) {
    // dragged_ holds until the next press, so a click reported after a drag opens no link.
    if (dragged_ || !page_) {
        return;
    }
    const std::string href = page_->PointerUp(ToPage(data.position), scroll_);
    ++drawnState_;
    if (!href.empty()) {
        FollowLink(href);
    }
    RaiseEvents();
}

void WebView::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    dragged_ = true;
    velocity_ = 0;
    if (page_) {
        page_->PointerCancel();
        ++drawnState_;
    }
}

void WebView::OnDrag(PointerEventData& data) {
    const float delta = data.delta.y / PixelRatio();  // a finger moving up moves the page up
    ScrollBy(delta);
    const float dt = float(Time::unscaledDeltaTime);
    // A frame without elapsed time would divide by zero. Otherwise a frame of 0.02 s takes a fifth
    // of the difference, and one of 0.1 s or more takes the new speed whole.
    if (dt > 0) {
        // Smoothed, so one jittery event does not decide the glide.
        velocity_ += (delta / dt - velocity_) * std::min(1.0f, dt * 10);
    }
}

void WebView::OnEndDrag(PointerEventData&) {
    // From here Update lets the page glide on with the velocity_ the drag left.
    dragging_ = false;
}

}  // namespace Quenbrook::Platform
