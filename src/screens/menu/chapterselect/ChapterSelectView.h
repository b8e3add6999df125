// The chapter select screen's view: the chapters of one story as a strip of pages of 3 x 3 chapter buttons
// that slides a page at a time under the page buttons and swipes, a row of page dots, and the answer to a
// tap on a chapter (start it, say why it is locked, or hand it to the share dialog).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ViewBase.h"
#include "app/input/SlideTouch.h"
#include "engine/master/StoryInfo.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Image.h"
#include "screens/ScreenDialog.h"

class ChapterSelectView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/chapterselect";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr const char* SCENARIO_SCENE = "ScenarioMain";
    static constexpr const char* SHARE_SCENE = "ShareDialog";
    static constexpr int maxRow = 3;
    static constexpr int maxColumn = 3;
    static constexpr float panelWidth = 960;  // one page; a page move is this far
    static constexpr float panelHeight = 370;
    static constexpr double MOVE_SECONDS = 0.8;

    // The strip's x kept across a rebuild of the screen (the share dialog's return); 0 after the back button.
    static inline float keepX = 0;

    int pageNum = 9;       // chapters a page
    int totalNum = 10;     // listed chapters, set when the pages are built
    int needPanelNum = 2;  // pages, set when the pages are built
    int tweenId = -1;      // the strip's move, -1 when it rests
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> FixObject;  // the strip of pages
    Quenbrook::Platform::Vector2 cellSize{263, 94};
    Quenbrook::Platform::Vector2 spacing{15, 15};
    int startPos = 70;     // x of the first page in the strip
    float totalWidth = 0;  // of all pages
    float startPosx = 0;   // the strip's x when built
    bool isSwipe = true;   // swipes may move the pages (off while a dialog or the share dialog is open)
    Quenbrook::Platform::TemplateData chapterButton;  // "ChapterButton"
    std::shared_ptr<Quenbrook::Platform::Sprite> pagerOn;
    std::shared_ptr<Quenbrook::Platform::Sprite> pagerOff;
    std::vector<Quenbrook::Platform::Ref<Quenbrook::Platform::Image>> pagerList;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> pagerInfo;  // the row of dots

    // The back button (common archive) and the title picture, both per language.
    ChapterSelectView();

    // Builds the pages of ChapterSelectModel's story at the kept offset, with each chapter's status read
    // once, and the dots; runs when the screen is built and again when the share dialog closes. A story
    // table that cannot be read raises its error before anything changes.
    void OnInitView(Quenbrook::LanguageCode lang) override;

    // Right: the previous page (none before the first); Left: the next (none after the last); other
    // directions and requests while the strip moves are ignored.
    void moveObject(Quenbrook::SlideDirection direction);
    // A chapter's tap with the status it was built with: starts it, explains the lock in a dialog, or hands
    // it to the share dialog. Ignored while the strip moves.
    void OnChapterClick(int scenarioId, int status);
    // Swipes page while isSwipe holds.
    void OnSwipe(void* sender, const Quenbrook::SlideEventArgs& e);
    // After a move: the dot of the page shown lights, the strip rests.
    void OnPagingComplete();
    // (Again) takes the input manager's swipes; a scene started on top clears every handler.
    void SubscribeSwipe();

    // The page the strip shows (from 0), from its position.
    int ShownPage() const;
    void OnDestroy() override;
    // The dialog now open; null when none is.
    Quenbrook::UI::Dialog* OpenDialog() const { return dialog_.Open(); }

  private:
    void LoadPictures();
    void createChapterPanel(Quenbrook::Platform::GameObject& canvas);
    Quenbrook::Platform::GameObject& MakePanel(int page, Quenbrook::Platform::GameObject& strip);
    void MakeChapter(int position, int scenarioId, const Quenbrook::NovelEngine::MasterEx::StoryInfo& chapter,
                     Quenbrook::Platform::GameObject& page, Quenbrook::LanguageCode lang);
    void BuildPager(Quenbrook::Platform::GameObject& canvas);
    float KeptOffset() const;
    void StartChapter(int scenarioId);
    void OpenShareDialog(int scenarioId);
    void ShowLockDialog(const char* messageId);
    bool Moving() const;
    Quenbrook::Platform::GameObject& Required(const std::string& name) const;

    ScreenDialog dialog_;
    int swipeSubscription_ = 0;
    bool leaving_ = false;  // a chapter is starting: further taps would load the scenario screen again
};
