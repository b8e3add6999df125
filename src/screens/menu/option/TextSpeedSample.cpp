// Typing the text-speed sample and starting it over.
#include "screens/menu/option/TextSpeedSample.h"

#include "engine/text/Hyphenation.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"

using Quenbrook::Platform::Time;

// Types a sample line over and over on the object's text control. Play stores the broken-up text
// and the interval, SetInterval changes the interval alone, and both go through Restart, so Play
// has to come first for there to be text. When the typewriter reports its end, a restart time is
// set, and Update starts the next run once that time is reached.
void TextSpeedSample::Play(const std::string& text, int intervalMs) {
    Quenbrook::Platform::Text* control = gameObject().GetComponent<Quenbrook::Platform::Text>();
    if (!control) {
        throw Quenbrook::GeneralException("not found Text component in " + gameObject().Path());
    }
    text_ = Quenbrook::Text::Hyphenation::TextChange(*control, text);
    intervalMs_ = intervalMs;
    Restart();
}

void TextSpeedSample::SetInterval(int intervalMs) {
    intervalMs_ = intervalMs;
    Restart();
}

void TextSpeedSample::Restart() {
    Quenbrook::Text::TypeWriter* writer = writer_.Get();
    if (!writer) {
        writer = &gameObject().AddComponent<Quenbrook::Text::TypeWriter>();
        writer_ = writer;
    }
    // Cancels a pending repeat; otherwise a speed change during the pause would be followed by a
    // second restart from Update.
    restartAt_ = -1;
    // The end handler holds a Ref, so it does nothing if the sample is gone by then.
    const Quenbrook::Platform::Ref<TextSpeedSample> self = this;
    writer->Initialize(gameObject().GetComponent<Quenbrook::Platform::Text>(), text_, intervalMs_, 0,
                       [self](void*, const Quenbrook::Platform::EventArgs&) {
                           if (TextSpeedSample* sample = self.Get()) {
                               sample->restartAt_ = Time::realtimeSinceStartup + REPEAT_SECONDS;
                           }
                       });
    writer->Play();
}

void TextSpeedSample::Update() {
    if (restartAt_ >= 0 && Time::realtimeSinceStartup >= restartAt_) {
        Restart();
    }
}
