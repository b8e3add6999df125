// The backlog: the text lines shown so far in the running chapter, oldest at the top, each under its
// speaker's name, in the current text language. A touched entry closes the backlog and sets the line the
// scenario screen replays from; the back button closes it and play goes on where it was.
#pragma once

#include <string>
#include <vector>

#include "app/ControllerBase.h"
#include "engine/ScriptLine.h"
#include "platform/object/Ref.h"
#include "screens/scenario/log/ScenarioLogModel.h"
#include "screens/scenario/log/ScenarioLogView.h"

namespace Quenbrook::Platform {
class GameObject;
class TemplateData;
}  // namespace Quenbrook::Platform

class ScenarioLogController : public Quenbrook::ControllerBase<ScenarioLogModel, ScenarioLogView> {
  public:
    // Positions in a history entry: the line number, then the text line as it was run.
    static constexpr int IDX_LINE = 0;
    static constexpr int IDX_COMMAND = 1;
    static constexpr int IDX_NAME = 2;
    static constexpr int IDX_MESSAGE = 3;  // the text of language index 1; index i is at IDX_NAME + i

    static constexpr const char* SCENE_NAME = "ScenarioLog";
    static constexpr const char* NODE_BUNDLE = "ui/scenariolog";
    static constexpr const char* NODE_TEMPLATE = "HistoryNode2";
    static constexpr const char* NODE_PREFIX = "HistoryNode-";
    static constexpr float MESSAGE_MARGIN = 5;  // below the message's text
    static constexpr float ENTRY_MARGIN = 18;   // around the entry's plate and message

    ScenarioLogController() = default;
    ~ScenarioLogController() override;
    ScenarioLogController(const ScenarioLogController&) = delete;
    ScenarioLogController& operator=(const ScenarioLogController&) = delete;

    // Clears the chosen line, binds the back button and the back key, empties "Content" and builds the list.
    void Initialize() override;
    // One entry per text line of the interpreter's history (a line run twice in a row once), then the
    // list scrolled to its newest entry. An entry without a text in the current language stops the
    // building with ScriptDataException "no text for the language. line=<n>,lang=<index>".
    void InitializeData();
    // Unloads the backlog's scene with the fade.
    void OnClickBackButton();

    Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject> contentList;  // "Content"
    std::vector<Quenbrook::Platform::Ref<Quenbrook::Platform::GameObject>> contentItems;

  private:
    void AddEntry(const Quenbrook::Platform::TemplateData& node, const std::vector<std::string>& entry,
                  int languageIndex);
    void ScrollToNewest();
    void OnTouchEntry(const std::string& entryName);
    void Close();

    int backKeyId_ = 0;     // the back key's subscription to the scene manager
    bool closing_ = false;  // a touch or the back button is closing it; later touches do nothing
};
