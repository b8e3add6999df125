// The typewriter's step rule and its completion.
#include "engine/text/TypeWriter.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Utf16.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Text {

void TypeWriter::Initialize(Platform::Text* control, std::string message, int time, int initPos,
                            Handler handler) {
    text = control;
    msg = std::move(message);
    msg16_ = Platform::ToUtf16(msg);
    interval = time;
    textPos = initPos;
    initPos_ = initPos;
    curTime = 0;
    onComplete = std::move(handler);
    shownUnits_ = 0;
    boxLineage_ = 0;
    boxBytes_ = 0;
    SetEnabled(false);
}

void TypeWriter::Play() {
    if (isFinish) {
        Initialize(text.Get(), msg, interval, initPos_, onComplete);
        isFinish = false;
    }
    SetEnabled(true);
    Write();
}

void TypeWriter::Write() {
    const int64_t now = NowMilliseconds();
    if (now - curTime < interval) {
        return;
    }
    curTime = now;
    if (textPos > int(msg16_.size())) {
        isFinish = true;
        return;
    }
    Show(size_t(std::max(textPos, 0)));
    ++textPos;
}

void TypeWriter::Show(size_t units) {
    Platform::Text* const text = this->text.Get();
    if (text == nullptr) {
        return;
    }
    // The step that reaches the first half of a surrogate pair shows what came before it; the pair
    // appears whole one step later.
    if (units > 0 && Platform::IsHighSurrogate(msg16_[units - 1])) {
        --units;
    }
    const Platform::TextString& shown = text->text;
    const std::u16string_view all(msg16_);
    if (shown.Lineage() == boxLineage_ && shown.size() == boxBytes_ && units >= shownUnits_) {
        // The box still shows what this typewriter wrote last: only the new characters are converted.
        text->AppendText(Platform::ToUtf8(all.substr(shownUnits_, units - shownUnits_)));
    } else {
        text->SetText(Platform::ToUtf8(all.substr(0, units)));
    }
    shownUnits_ = units;
    boxLineage_ = shown.Lineage();
    boxBytes_ = shown.size();
}

void TypeWriter::Update() {
    Write();
    if (isFinish) {
        Finish();
    }
}

void TypeWriter::PlayAll() {
    if (Platform::Text* const box = text.Get()) {
        box->SetText(msg);
    }
    isFinish = true;
    Finish();
}

void TypeWriter::Finish() {
    SetEnabled(false);
    if (onComplete) {
        // The handler may start the next line, which initializes this typewriter again.
        const Handler handler = onComplete;
        handler(this, Platform::EventArgs{});
    }
}

int64_t TypeWriter::NowMilliseconds() {
    return static_cast<int64_t>(Platform::Time::realtimeSinceStartup * 1000.0);
}

}  // namespace Quenbrook::Text
