// The name plate's decision and fades.
#include "engine/text/NamePlate.h"

#include "app/localization/LanguageCode.h"
#include "data/GlobalData.h"
#include "engine/Context.h"
#include "engine/NovelManager.h"
#include "engine/NovelSaves.h"
#include "engine/command/CommandTag.h"
#include "engine/text/Name.h"
#include "platform/core/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Quenbrook {

namespace {

using NovelEngine::CommandTag;
using NovelEngine::PlayMode;

// Decides before a line runs whether the name plate must change, and carries the change out as a
// chain of alpha fades. FadeEffect compares the coming speaker with Context.namePlate and starts
// FadeOut, FadeIn or nothing; the completion of one fade can start the other. The shared tweenId
// lets StartFade replace a running fade, and SetNameText keeps the shown text and the recorded id
// in step.
const std::string& Speaker(const NovelEngine::ScriptLine& line) {
    static const std::string NONE;
    return line.size() > 1 ? line[1] : NONE;
}

}  // namespace

void NamePlate::FadeEffect(PlayMode mode, NovelEngine::Context& context) {
    if (mode == PlayMode::SKIP || context.currentLine < 0 || context.currentLine >= context.totalLine) {
        return;
    }
    const float alpha = CurrentAlpha();
    const NovelEngine::ScriptLine& line = context.Line(context.currentLine);
    std::string id;
    bool show = false;
    if (!line.empty() && line[0] == CommandTag::TEXT) {
        if (Speaker(line) == context.namePlate) {
            return;
        }
        id = Speaker(line);
        show = !id.empty();
    } else {
        // On other lines id stays empty and show false, so the plate can only go out here. With
        // "A" on the plate and "B" speaking next, it fades out now, and the line of "B" brings it
        // back.
        const std::optional<NovelEngine::ScriptLine> next = GetNextTextCommand(context);
        if (!next || Speaker(*next) == context.namePlate) {
            return;
        }
    }
    const float fadeTime = mode == PlayMode::FORWARD || mode == PlayMode::REWIND ? 0.0f : FADE_TIME;
    // The alpha tells whether the plate is visible. A visible plate must go out before the new
    // name comes in; a hidden one fades in directly, and a hidden one with nothing to show is left
    // alone.
    if (alpha != 0) {
        // The plate is headed for the new id from now on: a line that comes before the fade ends is
        // compared with where the plate is going, not with the name still fading out.
        context.namePlate = id;
        FadeOut(fadeTime, id, show);
    } else if (show) {
        FadeIn(fadeTime, id, false);
    }
}

void NamePlate::FadeIn(float fadeTime, std::string text, bool fadeOut) {
    // The alpha drops to 0 before the text changes, so the new name does not appear at the old
    // opacity.
    SetAlpha(0);
    SetNameText(text);
    tweenId = StartFade(0, 1, fadeTime, [fadeTime, text, fadeOut] {
        tweenId = 0;
        if (fadeOut) {
            FadeOut(fadeTime, text, false);
        }
    });
}

void NamePlate::FadeOut(float fadeTime, std::string text, bool fadeIn) {
    tweenId = StartFade(1, 0, fadeTime, [fadeTime, text, fadeIn] {
        // The finished fade is forgotten first; otherwise the StartFade inside FadeIn would try to
        // cancel the very tween that is completing.
        tweenId = 0;
        SetNameText("");
        if (fadeIn) {
            FadeIn(fadeTime, text, false);
        }
    });
}

void NamePlate::SetNameText(const std::string& text) {
    std::string shown;
    if (IsUesrName(text)) {
        shown = NovelEngine::NovelSaves::Current().LiveGlobal().userName;
    } else if (!text.empty()) {
        // An empty id skips the table, so clearing the plate is not treated as a lookup of an
        // unknown speaker.
        const int lang = NovelEngine::NovelSaves::Current().LiveGlobal().currentLanguage;
        shown = NovelEngine::Name::GetText(text, static_cast<LanguageCode>(lang));
    }
    if (Platform::Text* plate = NovelEngine::NovelManager::NamePlate()) {
        plate->SetText(std::move(shown));
    }
    // The id is recorded even when there is no plate to draw on, since FadeEffect compares ids and
    // not displayed names.
    if (NovelEngine::Context* context = NovelEngine::NovelManager::GetContext()) {
        context->namePlate = text;
    }
}

bool NamePlate::IsUesrName(const std::string& text) {
    return text == "主人公";
}

std::optional<NovelEngine::ScriptLine> NamePlate::GetNextTextCommand(const NovelEngine::Context& context) {
    for (int line = context.currentLine + 1; line < context.totalLine; ++line) {
        const NovelEngine::ScriptLine& command = context.Line(line);
        // Only TEXT counts here; a TEXT2 line is passed over.
        if (!command.empty() && command[0] == CommandTag::TEXT) {
            return command;
        }
    }
    return std::nullopt;
}

void NamePlate::SetAlpha(float alpha) {
    const Platform::Color white{1, 1, 1, alpha};
    if (Platform::Text* plate = NovelEngine::NovelManager::NamePlate()) {
        plate->SetColor(white);
    }
    if (Platform::Image* image = NovelEngine::NovelManager::NameImage()) {
        image->SetColor(white);
    }
}

float NamePlate::CurrentAlpha() {
    const Platform::Image* image = NovelEngine::NovelManager::NameImage();
    // SetAlpha gives text and image the same alpha, so the image speaks for both; without an image
    // the plate counts as hidden.
    return image == nullptr ? 0.0f : image->GetColor().a;
}

// A new fade replaces the one still running: two fades of one plate would fight over its alpha, and the
// older one's completion would show a stale name over a plate that should be hidden.
int NamePlate::StartFade(float from, float to, float seconds, std::function<void()> onComplete) {
    if (tweenId != 0) {
        Platform::Tween::Cancel(tweenId);
    }
    Platform::TweenDesc& tween =
        Platform::Tween::Value(from, to, seconds, [](float alpha) { SetAlpha(alpha); });
    tween.SetOnComplete(std::move(onComplete));
    return tween.id;
}

}  // namespace Quenbrook
