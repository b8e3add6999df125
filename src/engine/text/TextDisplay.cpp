// The interpreter's hooks for the name plate and the language switch.
#include "engine/text/TextDisplay.h"

#include "app/localization/Localization.h"
#include "data/GlobalData.h"
#include "engine/NovelManager.h"
#include "engine/NovelSaves.h"
#include "engine/command/CommandTag.h"
#include "engine/text/Hyphenation.h"
#include "engine/text/Name.h"
#include "engine/text/NamePlate.h"
#include "engine/text/TextUtil.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Text {

namespace {

using NovelEngine::NovelManager;

// Connects the name plate and the language switch to the interpreter through two NovelManager
// hooks. Install fills them, and the language hook reads the current language from the live save
// data and passes it to ChangeLanguage, which rebuilds the message box from the context's message
// list.
bool IsTextKeyword(const std::string& keyword) {
    return keyword == NovelEngine::CommandTag::TEXT || keyword == NovelEngine::CommandTag::TEXT2;
}

void CurrentLanguage(NovelManager&) {
    const int lang = NovelEngine::NovelSaves::Current().LiveGlobal().currentLanguage;
    TextDisplay::ChangeLanguage(static_cast<LanguageCode>(lang));
}

}  // namespace

void TextDisplay::Install() {
    // A hook that is already set stays, so a replacement has to be in place before Install runs.
    if (!NovelManager::namePlateEffect) {
        NovelManager::namePlateEffect = &NamePlate::FadeEffect;
    }
    if (!NovelManager::changeLanguage) {
        NovelManager::changeLanguage = &CurrentLanguage;
    }
}

void TextDisplay::Uninstall() {
    NovelManager::namePlateEffect = nullptr;
    NovelManager::changeLanguage = nullptr;
}

void TextDisplay::ChangeLanguage(LanguageCode lang) {
    NovelEngine::Context* context = NovelManager::GetContext();
    if (context == nullptr) {
        return;
    }
    const size_t index = static_cast<size_t>(Localization::LangToIndex(lang));
    std::string text;
    bool first = true;
    for (const int number : context->messageList) {
        if (number < 0 || number >= context->totalLine) {
            continue;
        }
        const NovelEngine::ScriptLine& line = context->Line(number);
        // Column 0 is the keyword and column 1 the speaker, so language index 1 reads column 2 and
        // needs at least three columns. Passing this test also makes line[1] below valid.
        if (line.size() <= index + 1) {
            continue;
        }
        // The flag, rather than text.empty(), decides on the separator, so an empty first text
        // still keeps its line: "" and "b" give "\nb".
        text += (first ? "" : "\n") + line[index + 1];
        first = false;
        // The player's name does not come from the name table, so such a line leaves the plate as
        // it is.
        if (!line[1].empty() && !NamePlate::IsUesrName(line[1])) {
            if (Platform::Text* plate = NovelManager::NamePlate()) {
                plate->SetText(NovelEngine::Name::GetText(line[1], lang));
            }
        }
    }
    if (text.empty()) {
        return;
    }
    NovelEngine::AbstractCommand* current = NovelManager::CurrentCommand();
    if (current != nullptr && IsTextKeyword(current->Keyword())) {
        current->CommandCancel(false);
    }
    // All three placeholders, as when the line was first shown.
    text = TextUtil::ReplaceUserName(std::move(text));
    if (Platform::Text* box = NovelManager::MessageBox()) {
        // Wrapping comes after the names are filled in, because the breaks depend on the width of
        // the final text.
        box->SetText(Hyphenation::TextChange(*box, text));
    }
}

}  // namespace Quenbrook::Text
