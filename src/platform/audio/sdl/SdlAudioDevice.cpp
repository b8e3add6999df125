// SDL audio output: the callback renders straight into SDL's buffer in the mixer's format.
#include "platform/audio/sdl/SdlAudioDevice.h"

#include <string>

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"

namespace Quenbrook::Platform {
namespace {

// Connects the mixer to an SDL output device. Open starts SDL's audio subsystem and returns a
// device that is still paused, and Start lets SDL begin calling the render callback on its own
// thread. The callback turns SDL's byte count into frames and has AudioSystem fill the buffer in
// place; with two float channels, 8192 bytes are 1024 frames.
void RenderCallback(void*, Uint8* stream, int length) {
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * AudioSystem::CHANNELS);
    AudioSystem::Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SDL audio does not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioSystem::CHANNELS;
    wanted.samples = 1024;
    wanted.callback = RenderCallback;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what was asked; SDL converts for any other mismatch, so the
    // callback can rely on the float format and channel count.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("no audio output device: ") + SDL_GetError());
        // Balances the successful init above, as no object exists whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(id, obtained.freq));
}

void SdlAudioDevice::Start() {
    SDL_PauseAudioDevice(id_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing first ends the callbacks before the subsystem goes away.
    SDL_CloseAudioDevice(id_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Quenbrook::Platform
