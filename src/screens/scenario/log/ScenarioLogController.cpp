// Building the backlog's list and closing it.
#include "screens/scenario/log/ScenarioLogController.h"

#include <algorithm>
#include <memory>

#include "app/SceneManager.h"
#include "app/localization/Localization.h"
#include "assets/AssetBundleManager.h"
#include "data/UserData.h"
#include "engine/NovelManager.h"
#include "engine/text/Name.h"
#include "engine/text/NamePlate.h"
#include "engine/text/TextUtil.h"
#include "platform/archive/ArchiveAssets.h"
#include "platform/core/Errors.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/scenario/log/TouchRelease.h"

namespace {

using Quenbrook::Platform::GameObject;
using Quenbrook::Platform::Text;

// Fills the backlog from the interpreter's history and turns a touch on an entry into a replay
// line. Initialize binds the ways out, empties the list and calls InitializeData, which passes the
// kept history lines to AddEntry one by one and then has ScrollToNewest place the view.
// OnTouchEntry and OnClickBackButton both end in Close and share closing_, so the first of them
// wins. The choice leaves through ScenarioLogModel::line, which therefore has to be set before the
// scene is unloaded.
GameObject& Required(GameObject* object, const std::string& name) {
    if (!object) {
        throw Quenbrook::ScriptDataException("object not found. name = " + name);
    }
    return *object;
}

Text& RequiredText(GameObject& parent, const std::string& child) {
    GameObject& object = Required(parent.Find(child), parent.name + "/" + child);
    Text* text = object.GetComponent<Text>();
    if (!text) {
        throw Quenbrook::GeneralException("not found Text component in " + object.Path());
    }
    return *text;
}

// The speaker as the name plate shows it: the player's name for the heroine, else the table's name.
std::string SpeakerName(const std::string& speaker, Quenbrook::LanguageCode lang) {
    if (Quenbrook::NamePlate::IsUesrName(speaker)) {
        return UserData::global.userName;
    }
    return Quenbrook::NovelEngine::Name::GetText(speaker, lang);
}

}  // namespace

ScenarioLogController::~ScenarioLogController() {
    // 0 means nothing was subscribed, as when Initialize never got that far. The handler holds
    // `this`, so it must not stay behind in the scene manager.
    if (backKeyId_ != 0) {
        Quenbrook::SceneManager::KeyUpEvent.Unsubscribe(backKeyId_);
    }
}

void ScenarioLogController::Initialize() {
    // A choice from an earlier visit would otherwise survive a plain back press and make the
    // scenario screen jump.
    ScenarioLogModel::line = -1;
    GameObject& back = Required(Find("BackButton"), "BackButton");
    Quenbrook::Platform::Button* button = back.GetComponent<Quenbrook::Platform::Button>();
    if (!button) {
        throw Quenbrook::GeneralException("not found Button component in " + back.Path());
    }
    button->onClick.AddListener([this] { OnClickBackButton(); });
    backKeyId_ = Quenbrook::SceneManager::KeyUpEvent.Subscribe(
        [this](void*, const Quenbrook::Platform::EventArgs&) { OnClickBackButton(); });
    GameObject& content = Required(Find("Content"), "Content");
    contentList = &content;
    for (int i = 0; i < content.ChildCount(); ++i) {
        GameObject::Destroy(content.GetChild(i));
    }
    contentItems.clear();
    InitializeData();
}

void ScenarioLogController::InitializeData() {
    using Quenbrook::AssetBundleManager;
    const auto asset =
        AssetBundleManager::LoadAsset<Quenbrook::Platform::TemplateAsset>(NODE_BUNDLE, NODE_TEMPLATE);
    const Quenbrook::Platform::TemplateData node =
        Quenbrook::Platform::TemplateData::Parse(asset->json, std::string(NODE_BUNDLE) + "/" + NODE_TEMPLATE);

    const Quenbrook::NovelEngine::Context* context = Quenbrook::NovelEngine::NovelManager::GetContext();
    std::vector<Quenbrook::NovelEngine::ScriptLine> history;
    if (context) {
        history = context->history.ToArray();
        std::reverse(history.begin(), history.end());  // oldest first
    }
    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.currentLanguage);
    const int languageIndex = Quenbrook::Localization::LangToIndex(lang);
    std::string shownLine;
    for (const Quenbrook::NovelEngine::ScriptLine& entry : history) {
        // The size test comes first so that both the line number and the command can be read. The
        // braces make a one-word script line, since IsTextLine looks at the first word alone.
        if (entry.size() <= IDX_COMMAND || !ScenarioLogModel::IsTextLine({entry[IDX_COMMAND]})) {
            continue;
        }
        if (!shownLine.empty() && entry[IDX_LINE] == shownLine) {
            continue;  // the same line run again right after itself
        }
        AddEntry(node, entry, languageIndex);
        shownLine = entry[IDX_LINE];
    }
    ScrollToNewest();
}

void ScenarioLogController::AddEntry(const Quenbrook::Platform::TemplateData& node,
                                     const std::vector<std::string>& entry, int languageIndex) {
    // Language index 1 reads position 3, index 2 reads position 4.
    const size_t textAt = size_t(IDX_NAME + languageIndex);
    // An index below 1 would point at the speaker or before it. The test runs ahead of
    // Instantiate, so a failing line leaves no half-filled entry in the list.
    if (languageIndex < 1 || entry.size() <= textAt) {
        throw Quenbrook::ScriptDataException("no text for the language. line=" + entry[IDX_LINE] +
                                             ",lang=" + std::to_string(languageIndex));
    }
    GameObject* item = Quenbrook::Platform::SceneLoader::Instantiate(node, contentList.Get());
    item->Transform().localScale = {1, 1, 1};
    // The name carries the line number: OnTouchEntry reads it back from behind the last dash.
    item->name = NODE_PREFIX + entry[IDX_LINE];
    contentItems.emplace_back(item);

    const auto lang = static_cast<Quenbrook::LanguageCode>(UserData::global.currentLanguage);
    const std::string& speaker = entry[IDX_NAME];
    GameObject& plateObject = Required(item->Find("NamePlate"), item->name + "/NamePlate");
    // Stays 0 for a line without a speaker, so the entry closes up. With a text height of 40 the
    // message gets 45, and the entry 63 without a plate or 93 with one 30 high.
    float plateHeight = 0;
    if (speaker.empty()) {
        plateObject.SetActive(false);
    } else {
        RequiredText(*item, "NamePlate").SetText(SpeakerName(speaker, lang));
        plateHeight = plateObject.Transform().rect().height;
    }

    Text& message = RequiredText(*item, "Message");
    message.SetText(Quenbrook::Text::TextUtil::ReplaceUserName(entry[textAt]));
    // Measured after the player's name is put in, since the name can change how many lines the
    // text wraps to.
    const float textHeight = message.preferredHeight();
    message.Transform().SetSizeWithCurrentAnchors(Quenbrook::Platform::Axis::Vertical,
                                                  textHeight + MESSAGE_MARGIN);
    item->Transform().SetSizeWithCurrentAnchors(Quenbrook::Platform::Axis::Vertical,
                                                textHeight + MESSAGE_MARGIN + ENTRY_MARGIN + plateHeight);

    TouchRelease* touch = item->GetComponent<TouchRelease>();
    if (!touch) {
        touch = &item->AddComponent<TouchRelease>();
    }
    // The listener keeps its own copy of the name and needs neither the entry nor the history when
    // the touch comes.
    const std::string name = item->name;
    touch->onRelease.AddListener(
        [this, name](Quenbrook::Platform::PointerEventData&) { OnTouchEntry(name); });
}

void ScenarioLogController::ScrollToNewest() {
    GameObject* content = contentList.Get();
    GameObject* list = Find("HistoryList");
    auto* scroll = list ? list->GetComponent<Quenbrook::Platform::ScrollRect>() : nullptr;
    if (!content || !scroll) {
        throw Quenbrook::ScriptDataException("object not found. name = HistoryList");
    }
    // The entries are sized now; the layout phase would place them only after this frame.
    if (auto* fitter = content->GetComponent<Quenbrook::Platform::ContentSizeFitter>()) {
        fitter->Fit();
    }
    if (auto* group = content->GetComponent<Quenbrook::Platform::LayoutGroup>()) {
        group->Relayout();
    }
    // A list shorter than the view stays at its top.
    if (content->Transform().rect().height > scroll->Viewport().Transform().rect().height) {
        scroll->SetVerticalNormalizedPosition(0);
    }
}

void ScenarioLogController::OnTouchEntry(const std::string& entryName) {
    if (closing_) {
        return;
    }
    // "HistoryNode-37" gives 37. Without a dash, rfind returns npos, npos + 1 wraps to 0 and the
    // whole name is parsed.
    const size_t dash = entryName.rfind('-');
    int chosen = Quenbrook::NovelEngine::ParseInt(entryName.substr(dash + 1));
    // With no running context there is no script to check against, and the number is passed on as
    // it is.
    if (const Quenbrook::NovelEngine::Context* context = Quenbrook::NovelEngine::NovelManager::GetContext()) {
        chosen = ScenarioLogModel::ReplayLine(*context->scriptData, chosen);
    }
    ScenarioLogModel::line = chosen;
    Close();
}

void ScenarioLogController::OnClickBackButton() {
    // The button and the back key both arrive here, so one press after another asks for a single
    // unload.
    if (closing_) {
        return;
    }
    Close();
}

void ScenarioLogController::Close() {
    // Set before the unload is requested and not cleared again: input that arrives during the fade
    // can't change the chosen line or close twice.
    closing_ = true;
    Quenbrook::SceneManager::UnloadScene(SCENE_NAME, true);
}
