// The save and load screen's view: the ten save slots on a strip of two pages of slot buttons that slides a
// page at a time under the arrows and swipes, a row of page dots, and what a tap on a slot does: a save
// after a confirmation, or the load of the slot and the resume of its chapter.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ViewBase.h"
#include "app/input/SlideTouch.h"
#include "platform/core/Math.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Image.h"
#include "screens/ScreenDialog.h"
#include "screens/menu/saveload/SaveSlot.h"

class SaveLoadView : public Quenbrook::ViewBase {
  public:
    static constexpr const char* BUNDLE = "ui/saveload";
    static constexpr const char* COMMON_BUNDLE = "ui/common";
    static constexpr const char* CANVAS = "MainCanvas";
    static constexpr const char* STRIP = "FixObject";
    static constexpr const char* PAGER = "PagerInfo";
    static constexpr const char* SCENARIO_SCENE = "ScenarioMain";
    static constexpr double MOVE_SECONDS = 0.8;
    static constexpr int maxRow = 3;
    static constexpr int maxColumn = 2;
    static constexpr float panelWidth = 960;
    static constexpr float panelHeight = 370;

    int pageNum = maxRow * maxColumn;  // slots per page
    int needPanelNum = 2;              // pages
    int tweenId = -1;                  // the strip's move, -1 when it rests
    Quenbrook::Platform::Vector2 cellSize{407, 112};
    Quenbrook::Platform::Vector2 spacing{15, 15};
    float startPos = 70;   // x of the first page in the strip
    float totalWidth = 0;  // of all pages
    float startPosx = 0;   // the strip's x when built
    float keepX = 0;       // the strip's x kept across the rebuild after a save; a new visit starts at 0
    bool isSwipe = true;   // swipes may move the pages (not while a slot's dialog is open)
    Quenbrook::Platform::TemplateData saveDataButton;  // "SaveDataButton"
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> FixObject;
    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> pageObj;
    std::shared_ptr<Quenbrook::Platform::Sprite> onImage;   // "pagerOn"
    std::shared_ptr<Quenbrook::Platform::Sprite> offImage;  // "pagerOff"
    std::vector<Quenbrook::Platform::Ref<Quenbrook::Platform::Image>> pagerList;
    // Character id -> the key of the character's name in the speaker-name table.
    std::map<int, std::string> charaName;
    // Main language -> the pattern of the slots' dates.
    std::map<Quenbrook::LanguageCode, std::string> formatTarget;

    // The back button (localized) and the title of the current mode (localized).
    SaveLoadView();

    // Builds the slots in the main language.
    void Initialize() override;
    // Subscribes to swipes (the scene's start has cleared the handlers of the screen underneath).
    void Start() override;
    // A dialog still open goes with the screen.
    void OnDestroy() override;

    // Rebuilds the pages, the slots and the dots, with the strip at keepX. Slots are read from their files,
    // except those whose record this visit already holds and that nothing has written since.
    void BuildView(Quenbrook::LanguageCode lang);
    // A tap on slot `slotNo` (its record's latestCharId, 0 when empty): ignored while the strip moves, a
    // dialog is open or the screen is leaving; otherwise swipes stop until its dialog closes.
    void OnSaveLoadClick(int slotNo, int charId);
    // Asks before writing the live game data into the slot (nothing without a running chapter).
    void saveAction(int slotNo);
    // Resumes the slot's chapter at its line on the scenario screen, or says why it cannot.
    void loadAction(int slotNo, int charId);
    // Right: the previous page (none before the first); Left: the next (none after the last); other
    // directions and requests while the strip moves are ignored.
    void moveObject(Quenbrook::SlideDirection direction);
    // After a move: the dot of the page shown, the strip at rest.
    void moveComplete();
    void OnSwipe(void* sender, const Quenbrook::SlideEventArgs& e);

    // The page the strip shows (from 0).
    int ShownPage() const;
    // What slot `slotNo` showed when the view was last built.
    const SaveSlot& Slot(int slotNo) const;
    // The dialog now open; null when none is.
    Quenbrook::UI::Dialog* OpenDialog() const { return dialog_.Open(); }
    // A load has started: the screen is on its way out.
    bool Leaving() const { return leaving_; }

  private:
    void BuildPage(int page, Quenbrook::Platform::GameObject& strip, Quenbrook::LanguageCode lang);
    void BuildSlot(int slotNo, Quenbrook::Platform::GameObject& page, Quenbrook::LanguageCode lang);
    void FillUsed(const SaveSlot& slot, Quenbrook::Platform::GameObject& button,
                  Quenbrook::LanguageCode lang);
    void BuildPager(Quenbrook::Platform::GameObject& canvas);
    void WriteSlot(int slotNo);
    void StartLoad(int slotNo, const ResumePoint& resume);
    // The title and the buttons' texts are keys; an empty action only closes the dialog (and lets swipes
    // move the pages again).
    void ShowDialog(const std::string& message, const std::string& titleId, ScreenDialog::Buttons buttons);
    std::string ChapterHeader(int charId, int storyId, int scenarioId, Quenbrook::LanguageCode lang) const;
    Quenbrook::Platform::GameObject& Required(const std::string& name) const;

    std::vector<SaveSlot> slots_;  // slot n at n - 1
    std::vector<bool> fresh_;      // slot n's record needs no new read
    ScreenDialog dialog_;
    bool leaving_ = false;
};
