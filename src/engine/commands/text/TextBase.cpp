// The text commands' life cycle: prepare the text, type it or show it, keep the message list.
#include "engine/commands/text/TextBase.h"

#include "app/localization/Localization.h"
#include "data/GlobalData.h"
#include "engine/Context.h"
#include "engine/NovelManager.h"
#include "engine/NovelSaves.h"
#include "engine/text/Hyphenation.h"
#include "engine/text/TextDisplay.h"
#include "engine/text/TextUtil.h"
#include "engine/text/TypeWriter.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"

namespace Quenbrook::NovelEngine::Command {

// Picks the current language's text from the line, prepares it for the message box, and either
// types it or sets it whole. A typed line completes when the typewriter calls OnTextComplete; a
// whole one relies on autoCompleteEvent. Both paths then add the line to the message list, after
// MessageListClear has had its turn. textStatus tells CommandCancel whether typing is still under
// way.
TextBase::TextBase() {
    // The name plate and the language redraw come with the text commands.
    Quenbrook::Text::TextDisplay::Install();
}

void TextBase::Validate() {
    // The two extra elements are the keyword and the speaker: with 3 languages a line has 5.
    RequireExactly(static_cast<size_t>(Localization::Count()) + 2);
}

void TextBase::CommandExecute() {
    Execute(true, TextSpeed());
}

void TextBase::CommandForward(bool screenUpdate) {
    if (screenUpdate) {
        Execute(false, 0);
        return;
    }
    // Undoes the true set by Initialize, as there is no shown text to wait on.
    isPause = false;
    MessageListClear();
    context().messageList.push_back(context().currentLine);
}

void TextBase::CommandRewind(bool screenUpdate) {
    // Without screen update, the box and the message list both stay as they are.
    if (screenUpdate) {
        Execute(false, 0);
    }
}

void TextBase::PostExecute(PlayMode mode) {
    if (mode == PlayMode::NORMAL) {
        context().AddReadLine(context().currentLine);
    }
    AbstractCommand::PostExecute(mode);
}

bool TextBase::CommandCancel(bool force) {
    Quenbrook::Text::TypeWriter* typeWriter = typeWriter_.Get();
    // Null if this command has not started typing, or if the component has since been destroyed.
    if (typeWriter == nullptr) {
        return true;
    }
    if (force) {
        typeWriter->SetEnabled(false);
        // Set by hand, since no completion will arrive to do it.
        textStatus = TextStatus::STOP;
    } else if (IsPlayText()) {
        // Only a line that is still typing completes here: a finished line has already signalled, and a
        // second completion would run the next line.
        typeWriter->PlayAll();
    }
    return true;
}

void TextBase::Execute(bool typeWriter, int textSpeed) {
    UpdateText(typeWriter, textSpeed);
    MessageListClear();
    context().messageList.push_back(context().currentLine);
}

void TextBase::MessageListClear() {
    context().messageList.clear();
}

void TextBase::UpdateText(bool typeWriter, int textSpeed) {
    const std::string text = PrepareText();
    if (typeWriter) {
        autoCompleteEvent = false;
        DoTypeWriter(text, textSpeed);
        return;
    }
    autoCompleteEvent = true;
    // Without a box the text is dropped, but the line still completes.
    if (Platform::Text* box = NovelManager::MessageBox()) {
        box->SetText(text);
    }
}

std::string TextBase::PrepareText() const {
    const int language = NovelSaves::Current().LiveGlobal().currentLanguage;
    const size_t index = static_cast<size_t>(Localization::LangToIndex(static_cast<LanguageCode>(language)));
    // Index 1 reads element 2, the first text after keyword and speaker; at() throws if the index
    // runs past the line.
    std::string text = Quenbrook::Text::TextUtil::ReplaceUserName(parameters().at(index + 1));
    if (Platform::Text* box = NovelManager::MessageBox()) {
        // Line breaking needs the box, so without one the text is returned unbroken.
        text = Quenbrook::Text::Hyphenation::TextChange(*box, text);
    }
    return text;
}

void TextBase::DoTypeWriter(const std::string& text, int textSpeed) {
    Platform::GameObject& host = NovelManager::I().gameObject();
    Quenbrook::Text::TypeWriter* typeWriter = host.GetComponent<Quenbrook::Text::TypeWriter>();
    // The component stays on the interpreter's object, so later lines find it and reuse it.
    if (typeWriter == nullptr) {
        typeWriter = &host.AddComponent<Quenbrook::Text::TypeWriter>();
    }
    typeWriter_ = Platform::Ref<Quenbrook::Text::TypeWriter>(typeWriter);
    typeWriter->Initialize(
        NovelManager::MessageBox(), text, textSpeed, 0,
        [this](void* sender, const Platform::EventArgs& args) { OnTextComplete(sender, args); });
    // Set before Play, so that a completion raised inside Play is not overwritten with PLAY.
    textStatus = TextStatus::PLAY;
    typeWriter->Play();
}

void TextBase::OnTextComplete(void* sender, const Platform::EventArgs& args) {
    (void)sender, (void)args;
    // Set before the signal, so a tap handled during it does not call PlayAll on a finished line.
    textStatus = TextStatus::STOP;
    InvokeCompleteEvent();
}

int TextBase::TextSpeed() {
    return static_cast<int>(NovelSaves::Current().LiveGlobal().textSpeed);
}

}  // namespace Quenbrook::NovelEngine::Command
