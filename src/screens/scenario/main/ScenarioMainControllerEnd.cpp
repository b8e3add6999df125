// The end of a chapter and what follows it, and the dialog that a failed script line shows.
#include <array>
#include <string_view>

#include "app/DebugUtil.h"
#include "app/Dialog.h"
#include "app/SceneManager.h"
#include "app/input/InputManager.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "data/UserData.h"
#include "engine/NovelAudio.h"
#include "engine/NovelException.h"
#include "engine/NovelSaves.h"
#include "engine/master/Story.h"
#include "engine/text/Hyphenation.h"
#include "platform/object/GameObject.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextLayout.h"
#include "screens/menu/chapterselect/ChapterSelectModel.h"
#include "screens/menu/characterhome/CharacterHomeModel.h"
#include "screens/scenario/main/ScenarioMainController.h"
#include "screens/scenario/opening/CharacterIntroScript.h"
#include "screens/scenario/opening/ScenarioEndingController.h"

namespace {

using namespace Quenbrook::Platform;
namespace NE = Quenbrook::NovelEngine;
namespace Data = Quenbrook::NovelEngine::Data;
using Quenbrook::LanguageCode;
using Quenbrook::Localization;
using Quenbrook::NovelEngine::MasterEx::Story;
using Quenbrook::NovelEngine::MasterEx::StoryInfo;

// Records a finished chapter and chooses what follows: the character introduction after character
// 0, the next chapter in this same scene, the ending screen, or the character's home screen.
// OnPlayComplete saves the progress first and then lets DoNextAction decide; OnEndingComplete
// continues once the ending screen is done. Whether a chapter is a sequel or a best ending is read
// from marks in its header text. Exceptions caught by Guarded pass through OnLineFailed to
// ShowScriptError, whose dialog leads home.
constexpr std::array<std::string_view, 3> SEQUEL_MARKS = {"後日談", "Sequel", "Continuación"};
constexpr std::array<std::string_view, 2> BEST_MARKS = {"Best", "Mejor"};

// A plain, case-sensitive substring search: "Best" is found in "Best End" but not in "BEST END",
// and an empty text matches none of the marks.
template <size_t N>
bool ContainsAny(const std::string& text, const std::array<std::string_view, N>& marks) {
    for (std::string_view mark : marks) {
        if (text.find(mark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Headers and dialog texts use this language, not currentLanguage, so OnSwitchLanguage does not
// change which marks are found.
LanguageCode MainLanguage() {
    return static_cast<LanguageCode>(UserData::global.mainLanguage);
}

// Takes the character and story from the model, so it must be called while those still name the
// chapter meant. The result refers into `game`, and writing to it changes that game data.
Data::ScenarioData& ChapterIn(Data::GameData& game, int scenarioId) {
    return game.Character(ScenarioMainModel::charId).Story(ScenarioMainModel::storyId).Scenario(scenarioId);
}

// Sets a chapter's progress in the live game data and in the automatic save, and writes the latter: the
// live data reaches the disk only through that save.
void SetProgress(int scenarioId, Data::ScenarioProgress status) {
    NE::NovelSaves& saves = NE::NovelSaves::Current();
    ChapterIn(saves.LiveGame(), scenarioId).status = status;
    // Without an automatic save only the live data changes and nothing is written.
    if (Data::GameData* autoSave = NE::NovelManager::MasterSaveData()) {
        // Makes sure the automatic save has a slot for this character before ChapterIn looks the
        // chapter up in it.
        autoSave->character.GetOrAdd(ScenarioMainModel::charId,
                                     [] { return Data::CharacterSlotData(ScenarioMainModel::charId); });
        ChapterIn(*autoSave, scenarioId).status = status;
        saves.SaveGame(0, *autoSave);
    }
}

// 0 means not subscribed. DoNextAction subscribes only then and OnCharacterReviewComplete sets it
// back, so repeated prologues do not stack up handlers.
int introSubscriptionId = 0;

// The dialog grows with its message: long lines (a path, an English message) are broken to fit the screen.
std::string Fit(const std::string& text, const Quenbrook::UI::Dialog& dialog) {
    TextSettings settings;
    // The settings hold only a raw pointer to the font, so this shared pointer has to live until
    // TextChange returns.
    std::shared_ptr<Font> font = dialog.setting.font ? dialog.setting.font : Fonts::Default();
    settings.font = font.get();
    settings.fontSize = dialog.setting.messageFontSize;
    return Quenbrook::Text::Hyphenation::TextChange(settings, ScenarioMainController::ERROR_TEXT_WIDTH, text);
}

}  // namespace

void ScenarioMainController::OnPlayComplete(void*, const EventArgs&) {
    DebugUtil::Log("Scenario Play Complete", "");
    // Must come before DoNextAction, which may move scenarioId on to the next chapter.
    SetProgress(ScenarioMainModel::scenarioId, Data::ScenarioProgress::COMPLETE);
    NE::NovelAudio::Current().Stop();
    view->HideAutoplay();
    Quenbrook::InputManager::Reset();
    Guarded([this] { DoNextAction(); });
}

void ScenarioMainController::DoNextAction() {
    const int charId = ScenarioMainModel::charId;
    if (charId == 0) {
        ChapterIn(NE::NovelSaves::Current().LiveGame(), 1).status = Data::ScenarioProgress::COMPLETE;
        if (introSubscriptionId == 0) {
            introSubscriptionId = CharacterIntroScript::OnComplete.Subscribe(
                [](void*, const EventArgs&) { OnCharacterReviewComplete(); });
        }
        CharacterIntroScript::languageNumber = Localization::LangToIndex(MainLanguage());
        // Without the introduction scene its completion is run directly, so the player still gets
        // to the character selection.
        if (!LoadIfExists("CharacterIntro", false, LoadMode::Single)) {
            OnCharacterReviewComplete();
        }
        return;
    }
    const StoryInfo chapter = Story::Get(charId, ScenarioMainModel::storyId, ScenarioMainModel::scenarioId);
    const int friendly = NE::NovelSaves::Current()
                             .LiveGame()
                             .Character(charId)
                             .Story(ScenarioMainModel::storyId)
                             .GetFriendly();
    // Next returns 0 when no chapter follows. If it returns 5 and chapter 5 passes its open items,
    // 5 plays at once; if 5 does not pass, the character's home screen loads. With 0, a header
    // containing "Sequel" also leads to the home screen, and other headers lead to the ending
    // screen.
    const int next = chapter.Next(friendly);
    if (next != 0 &&
        ChapterSelectModel::PassesOpenItems(Story::Get(charId, ScenarioMainModel::storyId, next))) {
        ScenarioMainModel::scenarioId = next;
        ScenarioMainModel::scenarioLine = 0;
        Play();
        return;
    }
    if (next == 0 && !ContainsAny(chapter.Header(MainLanguage()), SEQUEL_MARKS)) {
        // Kept in the member because the ending screen has to outlive this call and report back
        // through OnEndingComplete.
        ending_ =
            std::make_unique<ScenarioEndingController>(Find("LayerCanvas3"), [this] { OnEndingComplete(); });
        ending_->Start();
        return;
    }
    CharacterHomeModel::charId = charId;
    LoadIfExists("CharacterHome", true, LoadMode::Single);
}

void ScenarioMainController::OnCharacterReviewComplete() {
    if (introSubscriptionId != 0) {
        CharacterIntroScript::OnComplete.Unsubscribe(introSubscriptionId);
        introSubscriptionId = 0;
    }
    // Checked here by hand, because LoadIfExists is a member and this static method has no
    // controller to call it on.
    if (!SceneLoader::Exists("Download")) {
        Log::Error("scene not found. name = Download");
        return;
    }
    Quenbrook::SceneManager::toScene = "CharacterSelect";
    Quenbrook::SceneManager::LoadScene("Download", true, LoadMode::Single);
}

void ScenarioMainController::OnEndingComplete() {
    const int charId = ScenarioMainModel::charId;
    const int storyId = ScenarioMainModel::storyId;
    CharacterHomeModel::charId = charId;
    Guarded([&] {
        const StoryInfo chapter = Story::Get(charId, storyId, ScenarioMainModel::scenarioId);
        if (ContainsAny(chapter.Header(MainLanguage()), BEST_MARKS)) {
            // getScenarioStatus receives only a scenario number, so the model's character and
            // story are set beforehand.
            ChapterSelectModel::charId = charId;
            ChapterSelectModel::storyId = storyId;
            // After a best ending in chapter 7 this is 8. If 8 has STATUS_NOSHARE, the home screen
            // gets the share flag and the progress stays as it is; otherwise 8 is saved as OPEN.
            const int following = ScenarioMainModel::scenarioId + 1;
            if (ChapterSelectModel::getScenarioStatus(following) == ChapterSelectModel::STATUS_NOSHARE) {
                CharacterHomeModel::shareDialogFlg = true;
            } else {
                CharacterHomeModel::shareDialogFlg = false;
                SetProgress(following, Data::ScenarioProgress::OPEN);
            }
        }
    });
    LoadIfExists("CharacterHome", true, LoadMode::Single);
}

// Catches only std::exception and its descendants. After a failure control returns normally, so
// whatever the caller has after Guarded still runs.
void ScenarioMainController::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        OnLineFailed(error);
    }
}

void ScenarioMainController::OnLineFailed(const std::exception& error) {
    NE::Context* context = NE::NovelManager::GetContext();
    // A mode that was running stops with the failed line, so the dialog is not hidden behind its overlay.
    if (NE::NovelManager::Exists() && NE::NovelManager::GetPlayMode() != NE::PlayMode::NORMAL) {
        NE::NovelManager::StopAutoPlay();
        // Cleared so that releasing the key does not try to stop a mode that has already ended.
        holdingForward_ = false;
    }
    view->HideAutoplay();
    // A cast across the class hierarchy: only an error that also carries a ScriptLocation counts
    // as coming from a line. Others are passed on with line -1.
    const bool fromLine = dynamic_cast<const NE::ScriptLocation*>(&error) != nullptr;
    ShowScriptError(error, fromLine && context ? context->currentLine : -1);
}

void ScenarioMainController::ShowScriptError(const std::exception& error, int line) {
    // Logged before the check below, so later errors still reach the log while the first one is on
    // screen.
    DebugUtil::LogError("ScenarioMain : " + NE::DescribeError(error));
    if (errorDialog_) {
        return;  // the first error stays on screen
    }
    const LanguageCode language = MainLanguage();
    // Looking up a text can itself throw, for example while reporting a localization failure; the
    // built-in English text then stands in.
    auto textOf = [language](const char* key, const char* fallback) -> std::string {
        try {
            return Localization::GetText(key, language);
        } catch (const std::exception&) {
            return fallback;
        }
    };
    const auto* located = dynamic_cast<const NE::ScriptLocation*>(&error);
    std::string text;
    if (line >= 0) {
        const std::string where = located ? located->Where() : ScenarioMainModel::ScriptFile();
        text = NE::Format(textOf(ID_SCRIPT_ERROR, "line {0} ({1}):\n{2}"),
                          {std::to_string(line), where, error.what()});
    } else {
        text = NE::Format(textOf(ID_CHAPTER_ERROR, "{0}:\n{1}"),
                          {ScenarioMainModel::ScriptFile(), error.what()});
    }
    const std::vector<Quenbrook::UI::DialogButton> buttons = {
        {textOf(Quenbrook::LocalizeText::ID_BACK, "Back"), [this] {
             CloseErrorDialog();
             GoHome();
         }}};
    std::shared_ptr<Quenbrook::UI::Dialog> dialog = std::make_shared<::Dialog>();
    try {
        dialog->Show(Fit(text, *dialog), textOf(Quenbrook::LocalizeText::ID_ERROR, "Error"), buttons);
    } catch (const std::exception& failure) {
        // Without the common pictures the plain dialog still tells the player.
        DebugUtil::LogError(failure.what());
        dialog = std::make_shared<Quenbrook::UI::Dialog>();
        // The message is fitted again because the line breaks depend on this dialog's own font and
        // size.
        dialog->Show(Fit(text, *dialog), textOf(Quenbrook::LocalizeText::ID_ERROR, "Error"), buttons);
    }
    // Stored only once Show has succeeded. A non-null errorDialog_ is what makes Tap and
    // HoldForward ignore input.
    errorDialog_ = std::move(dialog);
}

void ScenarioMainController::CloseErrorDialog() {
    if (errorDialog_) {
        errorDialog_->Close();
        errorDialog_.reset();
    }
}
