// Writes the harnesses' starting corpora from the repository's own content: make_seeds <source> <out>.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "data/Cryptography.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/audio/OggVorbisEncoder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using namespace Quenbrook;

namespace {

// Binary mode keeps line endings and zero bytes as they are. A file that cannot be opened gives an
// empty result, not an exception.
Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Creates `dir` with its missing parents and replaces a file of the same name. `name` must be a
// plain file name, because directories inside it would not be created.
void Write(const fs::path& dir, const std::string& name, const Bytes& bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every file of `dir` whose name starts with `prefix` and ends with `suffix`.
std::vector<fs::path> FilesOf(const fs::path& dir, std::string_view prefix, std::string_view suffix) {
    std::vector<fs::path> files;
    // Subdirectories are not entered and the order is whatever the file system gives. A missing
    // `dir` throws, and an empty prefix or suffix matches every name.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with(prefix) && name.ends_with(suffix)) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// Copies keep only their file names, so a list with the same name from two directories would leave
// one file.
void CopyAll(const std::vector<fs::path>& files, const fs::path& dir) {
    for (const auto& file : files) {
        Write(dir, file.filename().string(), ReadFile(file));
    }
}

// Low byte first, as RIFF WAVE requires; bits above the sixteenth are dropped. 0x1234 is written
// as 34 12.
void Append16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, so the whole value is little-endian: 22050 (0x5622) becomes 22 56 00
// 00.
void Append32(Bytes& out, uint32_t value) {
    Append16(out, value & 0xffff);
    Append16(out, value >> 16);
}

// A short RIFF WAVE file of integer PCM.
Bytes Wav(int channels, int bits, int frames) {
    Bytes data;
    // Counts samples, not frames: with two channels, left and right take alternate steps of the
    // same sine.
    for (int i = 0; i < frames * channels; ++i) {
        const double sample = std::sin(i * 0.05);
        if (bits == 8) {
            // 8-bit PCM is unsigned with silence at 128, so the samples stay between 28 and 228.
            data.push_back(static_cast<uint8_t>(128 + sample * 100));
        } else {
            // 16-bit PCM is signed. The step through int16_t is needed because converting a
            // negative double straight to an unsigned type is undefined; -20000 ends up as 0xB1E0.
            Append16(data, static_cast<uint16_t>(static_cast<int16_t>(sample * 20000)));
        }
    }
    Bytes out = FromText("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk
    // and 8 for the data header make 36, plus the samples. 64 mono 16-bit frames hold 128 bytes,
    // so 164 is written.
    Append32(out, static_cast<uint32_t>(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // 16 is the length of the fmt body that follows, and format tag 1 means integer PCM.
    Append32(out, 16);
    Append16(out, 1);
    Append16(out, static_cast<uint32_t>(channels));
    Append32(out, 22050);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 88200 and 4.
    Append32(out, static_cast<uint32_t>(22050 * channels * bits / 8));
    Append16(out, static_cast<uint32_t>(channels * bits / 8));
    Append16(out, static_cast<uint32_t>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Append32(out, static_cast<uint32_t>(data.size()));
    // No pad byte is written, which RIFF wants after a chunk of odd length, so 8-bit mono needs an
    // even frame count such as the 200 used below.
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes Ogg(int channels) {
    Platform::OggVorbisEncodeOptions options;
    options.channels = channels;
    options.frequency = 22050;
    // 2205 samples per channel at 22050 Hz make a tenth of a second of sound.
    std::vector<float> samples(static_cast<size_t>(2205 * channels));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.03) * 0.5);
    }
    return Platform::EncodeOggVorbis(samples, options);
}

// Produces just the PNG signature and the IHDR chunk, with no pixel data: it carries a picture's
// size without being a picture that can be decoded.
Bytes Png(uint32_t width, uint32_t height) {
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t value : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 300 becomes 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
    // Bit depth 8 and colour type 6 (RGBA), zero for compression, filter and interlace, then four
    // zero bytes in the place of the chunk's CRC.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

const char* const TEMPLATE = R"({"objects": [{"name": "Dialog", "sizeDelta": [400, 200], "components": [
  {"type": "Image", "color": [1, 1, 1, 1]}], "children": [{"name": "Ok", "components": [{"type": "Button"}]}]}]})";

void ArchiveSeeds(const fs::path& source, const fs::path& out) {
    const fs::path data = source / "content/archives/data";
    Platform::ArchiveWriter tables;
    for (const auto& file : FilesOf(data, "", ".txt")) {
        // Six tables at most keep the seed archive small. Which six depends on the directory
        // order, so the archive can differ between machines.
        if (tables.Count() < 6) {
            tables.Add(file.filename().string(), ReadFile(file));
        }
    }
    Write(out, "tables.zip", tables.Finish());

    Platform::ArchiveWriter assets;
    // One entry per kind of asset: pictures with and without a sprite description, a template, a
    // material, both audio formats and a text table.
    assets.Add("button.png", Png(32, 16));
    assets.Add("button.sprite.json", FromText(R"({"border": {"left": 8, "right": 8, "top": 4, "bottom": 2},
                                                   "pivot": {"x": 0, "y": 1}})"));
    assets.Add("faces/c_0001_01.png", Png(300, 600));
    assets.Add("Dialog.template.json", FromText(TEMPLATE));
    assets.Add("slit.material.json", FromText(R"({"shader": "Slit", "floats": {"_Value": 0.25}})"));
    assets.Add("se_001.wav", Wav(1, 16, 64));
    assets.Add("bgm_001.ogg", Ogg(1));
    assets.Add("localize_text", FromText("0000-0001\tはい\tyes\tsí\n"));
    Write(out, "assets.zip", assets.Finish());
}

void AudioSeeds(const fs::path& out) {
    Write(out, "mono16.wav", Wav(1, 16, 200));
    Write(out, "stereo16.wav", Wav(2, 16, 100));
    Write(out, "mono8.wav", Wav(1, 8, 200));
    Write(out, "mono.ogg", Ogg(1));
    Write(out, "stereo.ogg", Ogg(2));
}

void SaveSeeds(const fs::path& source, const fs::path& out) {
    const auto saves = FilesOf(source / "tests/data/fixtures", "", "_golden.json");
    CopyAll(saves, out / "save_json");
    CopyAll(saves, out / "save_file");
    Write(out / "save_json", "empty_object.json", FromText("{}"));
    // Each save goes into the decrypt corpus twice, once encrypted and once as plain text, so the
    // corpus holds both real ciphertext and input that was never encrypted.
    for (const auto& file : saves) {
        const Bytes plain = ReadFile(file);
        Write(out / "decrypt", file.filename().string() + ".enc",
              Security::Cryptography::Encrypt(plain, "fuzz-password", "fuzz-salt"));
        Write(out / "decrypt", file.filename().string(), plain);
    }
}

void SettingsSeeds(const fs::path& out) {
    Write(out, "empty.json", FromText("{}"));
    Write(out, "keys.json",
          FromText(R"({"archivePassword": "p", "saveSalt": "s", "assetBaseUrl": "http://x/"})"));
    // A number where keys.json has strings, to start the fuzzer on the wrong-type path.
    Write(out, "bad_type.json", FromText(R"({"savePassword": 3})"));
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0] is the program itself, so three entries mean exactly two arguments.
    if (argc != 3) {
        std::cerr << "usage: make_seeds <source dir> <corpus dir>\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path out = argv[2];
    const fs::path data = source / "content/archives/data";
    // The same tables feed several corpora: "master_tsv" and "escape" get all of them, "story" and
    // "localization" only those with the matching name prefix.
    CopyAll(FilesOf(data, "", ".txt"), out / "master_tsv");
    CopyAll(FilesOf(data, "story_", ".txt"), out / "story");
    CopyAll(FilesOf(data, "", ".txt"), out / "escape");
    CopyAll(FilesOf(data, "localize_text", ".txt"), out / "localization");
    CopyAll(FilesOf(source / "content/scenes", "", ".json"), out / "scene");
    Write(out / "scene", "template.json", FromText(TEMPLATE));
    ArchiveSeeds(source, out / "archive");
    AudioSeeds(out / "audio_clip");
    SaveSeeds(source, out);
    SettingsSeeds(out / "build_settings");
    std::cout << "corpora written to " << out.string() << "\n";
    return 0;
}
