// The typewriter: reveals a text in a text control one UTF-16 unit per step, at most one step per frame; a
// step costs what it adds, however long the text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Quenbrook::Platform {
class Text;
}

namespace Quenbrook::Text {

// Lives beside the command objects on the interpreter's scene object and is stepped once per frame while
// it is enabled. Times are whole milliseconds of real time since start (the game's time scale does not
// slow it).
class TypeWriter : public Platform::Component {
  public:
    using Handler = std::function<void(void* sender, const Platform::EventArgs& args)>;

    // Stores the control, the text, the interval between steps in milliseconds, the start position and
    // the completion handler (replacing the previous one), and disables the typewriter.
    void Initialize(Platform::Text* control, std::string message, int time, int initPos, Handler handler);
    // Starts (again after a finished run) and performs the first step at once; that step shows nothing.
    void Play();
    // One step: once `interval` has passed since the last step, shows one more unit, or, when the whole
    // text is already shown, finishes.
    void Write();
    void Pause() { SetEnabled(false); }
    void Resume() { SetEnabled(true); }
    // Shows the whole text at once, finishes and raises the completion.
    void PlayAll();

    void Update() override;

    Platform::Ref<Platform::Text> text;  // the message box, kept by id: it belongs to the screen
    std::string msg;
    int textPos = 0;
    int64_t curTime = 0;  // 64 bits: a session longer than 24 days must not overflow
    int interval = 0;
    bool isFinish = false;
    Handler onComplete;

  private:
    static int64_t NowMilliseconds();
    void Finish();
    // Shows the first `units` UTF-16 units of the text.
    void Show(size_t units);

    std::u16string msg16_;
    int initPos_ = 0;
    // What this typewriter last wrote into the box: the units shown, and the box's text as it was then.
    size_t shownUnits_ = 0;
    uint64_t boxLineage_ = 0;
    size_t boxBytes_ = 0;
};

}  // namespace Quenbrook::Text
