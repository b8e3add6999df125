// qbtool synth RECIPE OUT.ogg: renders a music loop or a sound effect from its JSON recipe as Ogg Vorbis.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Commands.h"
#include "SoundRecipe.h"
#include "platform/audio/OggVorbisEncoder.h"

int RunSynth(const CommandArgs& args) {
    if (args.size() != 2) {
        throw std::invalid_argument("usage: qbtool synth RECIPE.json OUT.ogg");
    }
    const std::filesystem::path out = args[1];
    const QbTool::SoundRecipe sound = QbTool::RenderSoundRecipe(std::filesystem::path(args[0]));
    Quenbrook::Platform::OggVorbisEncodeOptions options;
    options.channels = sound.channels;
    options.frequency = sound.sampleRate;
    options.quality = sound.quality;
    const std::vector<uint8_t> bytes = Quenbrook::Platform::EncodeOggVorbis(sound.samples, options);
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path());
    }
    // Written beside the target and renamed, so a failed run never leaves a partial file.
    const std::filesystem::path temporary = out.string() + ".part";
    {
        std::ofstream file(temporary, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::filesystem::remove(temporary);
            throw std::runtime_error(out.string() + ": cannot write");
        }
    }
    std::filesystem::rename(temporary, out);
    return 0;
}
