// The introduction's language tracks and its end.
#include "screens/scenario/opening/CharacterIntroScript.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneMain.h"

using Quenbrook::Platform::Timeline;
using Quenbrook::Platform::TimelineClip;

// Leaves one track audible in each group that has a track per language, by muting the others. A
// language outside 1 to 3 keeps the muting as it was.
void CharacterIntroScript::ChooseLanguageTracks(Timeline& timeline, int language) {
    if (language < 1 || language > 3) {
        return;
    }
    for (const std::string& group : timeline.GroupNames()) {
        const std::vector<Quenbrook::Platform::TimelineTrack*> tracks = timeline.TracksInGroup(group);
        // A lone track serves every language and is left alone.
        if (tracks.size() < 2) {
            continue;
        }
        // Capped at the last track: language 3 in a group of two plays index 1.
        const size_t playing = std::min(size_t(language), tracks.size()) - 1;
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i]->muted = i != playing;
        }
    }
}

void CharacterIntroScript::Awake() {
    if (SceneMain::bootstrap) {
        SceneMain::bootstrap();
    }
    Timeline* timeline = director.Get();
    if (!timeline) {
        return;
    }
    // Done in Awake because Start already plays the timeline.
    ChooseLanguageTracks(*timeline, languageNumber);
    started_ = timeline->controlClipStarted.AddListener(
        [this](const TimelineClip& clip) { OnControlClipStart(clip); });
    stopped_ = timeline->controlClipStopped.AddListener(
        [this](const TimelineClip& clip) { OnControlClipStop(clip); });
}

void CharacterIntroScript::Start() {
    if (Timeline* timeline = director.Get()) {
        timeline->Play();
    }
}

void CharacterIntroScript::OnDestroy() {
    if (Timeline* timeline = director.Get()) {
        timeline->controlClipStarted.RemoveListener(started_);
        timeline->controlClipStopped.RemoveListener(stopped_);
    }
}

void CharacterIntroScript::OnControlClipStart(const TimelineClip& clip) {
    (void)clip;
}

void CharacterIntroScript::OnControlClipStop(const TimelineClip& clip) {
    (void)clip;
    // The first control clip to stop ends the introduction; later stops, including one raised by
    // the Stop call below, must not complete it twice, so the flag is set first.
    if (completed_) {
        return;
    }
    completed_ = true;
    if (Timeline* timeline = director.Get()) {
        timeline->Stop();
    }
    OnComplete.Invoke(this);
}
