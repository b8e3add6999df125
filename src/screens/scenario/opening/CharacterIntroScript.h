// The character introduction after the prologue: a timeline whose language groups play the track of the
// player's language; when its control clip ends the introduction is over.
#pragma once

#include "platform/core/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Timeline.h"

class CharacterIntroScript : public Quenbrook::Platform::Component {
  public:
    // The language index to play in (1 Japanese, 2 English, 3 Spanish); the scenario screen sets it
    // before loading the scene.
    static inline int languageNumber = 0;
    // Raised (sender: the script) once the introduction is over; the handlers stay across scenes.
    static inline Quenbrook::Platform::Event<Quenbrook::Platform::EventArgs> OnComplete;

    Quenbrook::Platform::Ref<Quenbrook::Platform::Timeline> director;

    // Runs the start-up (it does nothing when it already ran), chooses the language tracks and listens
    // to the timeline's control clips.
    void Awake() override;
    // Plays the timeline.
    void Start() override;
    void OnDestroy() override;

    // The time-control callbacks of the timeline's control clips; only the stop acts: it stops the
    // timeline and raises OnComplete (once).
    void OnControlClipStart(const Quenbrook::Platform::TimelineClip& clip);
    void OnControlClipStop(const Quenbrook::Platform::TimelineClip& clip);

    // In every group of two or more tracks, the track of `language` plays and the others are muted:
    // track 1 for Japanese, track 2 for English, track 3 for Spanish (track 2 in a group of two). Any
    // other number changes nothing; tracks outside groups are left as they are.
    static void ChooseLanguageTracks(Quenbrook::Platform::Timeline& timeline, int language);

  private:
    int started_ = 0;
    int stopped_ = 0;
    bool completed_ = false;
};
