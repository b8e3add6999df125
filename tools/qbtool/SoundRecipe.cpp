// Recipe rendering: each note is an oscillator under an ADSR envelope, mixed at its beat into the buffer.
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace QbTool {
namespace {

using nlohmann::json;

// Turns a JSON recipe into interleaved float samples. Fields are checked as they are read, so an
// error in a later track surfaces only after the earlier tracks are rendered, and the exception
// then discards the partial buffer. Notes add onto one shared buffer reached through the Context,
// which also carries the noise state from note to note, so reordering noise notes changes the
// output. Scaling to the peak comes last because it needs the finished mix.
class FieldError : public std::runtime_error {
  public:
    FieldError(const std::string& where, const std::string& field, const std::string& problem)
        : std::runtime_error(where + ": " + field + ": " + problem) {}
};

struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level `t` seconds after the note starts, for a note held `held` seconds.
    double Level(double t, double held) const {
        if (t < held) {
            return Held(t);
        }
        // The release falls from the level reached when the note ended, not from the sustain
        // level, so a note cut off during its attack does not jump. With the defaults and a note
        // held 0.005 s, the level has reached 0.5 and is down to 0.25 after half the release, at
        // 0.055 s.
        const double fromRelease = t - held;
        return release <= 0 ? 0 : Held(held) * std::max(0.0, 1 - fromRelease / release);
    }

  private:
    double Held(double t) const {
        if (t < attack) {
            return t / attack;
        }
        if (t < attack + decay) {
            // A straight line from 1 down to the sustain level: with the defaults, 0.06 s into the
            // note gives 1 - 0.3 * 0.05 / 0.1 = 0.85.
            return 1 - (1 - sustain) * (t - attack) / decay;
        }
        return sustain;
    }
};

// What the notes of one rendering share. It holds references, so the name and the sample buffer
// must outlive it, and the buffer must already hold frames * channels values because RenderNote
// writes into it by index.
struct Context {
    const std::string& where;
    int sampleRate;
    int channels;
    double secondsPerBeat;
    int64_t frames;
    bool loop;
    uint32_t noise;
    std::vector<float>& samples;
};

// Reads an optional number with inclusive limits. The fallback is returned without a range check,
// so callers must pass a usable one. `field` is only the prefix put before the key in errors, such
// as "tracks[0].", or empty at the top level.
double Number(const json& object, const char* key, double fallback, const std::string& where,
              const std::string& field, double low, double high) {
    if (!object.contains(key)) {
        return fallback;
    }
    const json& value = object[key];
    if (!value.is_number()) {
        throw FieldError(where, field + key, "must be a number");
    }
    const double number = value.get<double>();
    if (number < low || number > high) {
        throw FieldError(where, field + key,
                         "must be between " + std::to_string(low) + " and " + std::to_string(high));
    }
    return number;
}

// A misspelt key would be silently ignored: every key must be one the recipe format knows.
void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& where,
               const std::string& field) {
    for (const auto& item : object.items()) {
        if (std::none_of(known.begin(), known.end(), [&](const char* key) { return item.key() == key; })) {
            throw FieldError(where, field + item.key(), "unknown key");
        }
    }
}

// `phase` counts cycles, not radians, and only its fractional part shapes the wave. Noise ignores
// the phase and advances the caller's state by one step per call.
double Oscillator(const std::string& wave, double phase, uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    if (wave == "sine") {
        return std::sin(2 * std::numbers::pi * cycle);
    }
    if (wave == "triangle") {
        // Starts at -1, crosses 0 at a quarter cycle and peaks at 1 at the half.
        return 1 - 4 * std::abs(cycle - 0.5);
    }
    if (wave == "square") {
        // Square stays within 0.6 and saw within 0.7, while sine and triangle reach 1.
        return cycle < 0.5 ? 0.6 : -0.6;
    }
    if (wave == "saw") {
        return 0.7 * (2 * cycle - 1);
    }
    noise = noise * 1664525u + 1013904223u;  // a fixed generator, so the output is reproducible
    // The upper 24 bits give 0 to 16777215; dividing by 2^23 and subtracting 1 maps them to -1 up
    // to just under 1.
    return static_cast<double>(noise >> 8) / 8388608.0 - 1;
}

Envelope ReadEnvelope(const json& track, const std::string& where, const std::string& field) {
    Envelope envelope;
    if (!track.contains("envelope")) {
        return envelope;
    }
    const json& e = track["envelope"];
    const std::string prefix = field + "envelope.";
    if (!e.is_object()) {
        throw FieldError(where, field + "envelope", "must be an object");
    }
    CheckKeys(e, {"attack", "decay", "sustain", "release"}, where, prefix);
    // Each fallback is the member's own default, so an envelope may name just some of its parts.
    envelope.attack = Number(e, "attack", envelope.attack, where, prefix, 0.0005, 30);
    envelope.decay = Number(e, "decay", envelope.decay, where, prefix, 0.0005, 30);
    envelope.sustain = Number(e, "sustain", envelope.sustain, where, prefix, 0, 1);
    envelope.release = Number(e, "release", envelope.release, where, prefix, 0, 30);
    return envelope;
}

double ReadFrequency(const json& note, const Context& context, const std::string& field) {
    // "note" wins when both are given, and "freq" is then not read.
    if (note.contains("note")) {
        if (!note["note"].is_string()) {
            throw FieldError(context.where, field + "note", "must be a note name such as \"C4\"");
        }
        try {
            return NoteFrequency(note["note"].get<std::string>());
        } catch (const std::invalid_argument& error) {
            // Rethrown so that the message names the recipe and the note's field.
            throw FieldError(context.where, field + "note", error.what());
        }
    }
    if (!note.contains("freq")) {
        throw FieldError(context.where, field + "note", "a note needs \"note\" or \"freq\"");
    }
    return Number(note, "freq", 0, context.where, field, 10, 20000);
}

struct Voice {
    std::string wave;
    double volume;
    double pan;
    Envelope envelope;
};

void RenderNote(const Voice& voice, const json& note, double startBeat, Context& context,
                const std::string& field) {
    const double frequency = ReadFrequency(note, context, field);
    const double glide = Number(note, "glide", frequency, context.where, field, 10, 20000);
    // Beats become seconds here: at tempo 120 a beat is 0.5 s, so length 1 holds for 0.5 s. The
    // lower limit on the length keeps `held` above zero for the division by it below.
    const double held =
        Number(note, "length", 1, context.where, field, 0.001, 10000) * context.secondsPerBeat;
    const double level = voice.volume * Number(note, "volume", 1, context.where, field, 0, 4);
    const double start =
        (startBeat + Number(note, "at", 0, context.where, field, 0, 100000)) * context.secondsPerBeat;
    const auto first = static_cast<int64_t>(std::llround(start * context.sampleRate));
    // The release sounds after the held time, so a note occupies more frames than its length in
    // beats suggests.
    const auto length = static_cast<int64_t>((held + voice.envelope.release) * context.sampleRate);
    // Equal-power panning: the squares of the two gains add up to 1. The centre gives about 0.707
    // on each side, and pan -1 gives 1 on the left and 0 on the right.
    const double left = std::sqrt(0.5 * (1 - voice.pan));
    const double right = std::sqrt(0.5 * (1 + voice.pan));
    double phase = 0;
    for (int64_t i = 0; i < length; ++i) {
        int64_t frame = first + i;
        if (frame >= context.frames) {
            if (!context.loop) {
                break;
            }
            // The remainder also covers notes that start past the end or ring for longer than a
            // whole loop. In a loop of 352800 frames, frame 352810 lands on frame 10. The limits
            // on duration and sample rate keep the divisor above zero.
            frame %= context.frames;
        }
        const double t = static_cast<double>(i) / context.sampleRate;
        const double progress = std::min(1.0, t / held);
        // The phase is summed step by step, so a gliding pitch bends without a jump in the wave.
        // From 440 to 880 the pitch is 660 halfway through the held time, and the release stays at
        // 880 because progress stops at 1.
        phase += (frequency + (glide - frequency) * progress) / context.sampleRate;
        const double value =
            Oscillator(voice.wave, phase, context.noise) * voice.envelope.Level(t, held) * level;
        float* out = context.samples.data() + frame * context.channels;
        // Mono takes the full value and leaves the pan out.
        if (context.channels == 1) {
            out[0] += static_cast<float>(value);
        } else {
            out[0] += static_cast<float>(value * left);
            out[1] += static_cast<float>(value * right);
        }
    }
}

void RenderTrack(const json& track, size_t index, Context& context) {
    const std::string field = "tracks[" + std::to_string(index) + "].";
    if (!track.is_object()) {
        throw FieldError(context.where, "tracks[" + std::to_string(index) + "]", "must be an object");
    }
    CheckKeys(track, {"wave", "volume", "pan", "envelope", "repeat", "every", "notes"}, context.where, field);
    Voice voice{
        track.value("wave", std::string("sine")), Number(track, "volume", 0.5, context.where, field, 0, 4),
        Number(track, "pan", 0, context.where, field, -1, 1), ReadEnvelope(track, context.where, field)};
    static const char* const WAVES[] = {"sine", "triangle", "square", "saw", "noise"};
    // Checked here because Oscillator would render any name it does not recognise as noise.
    if (std::find(std::begin(WAVES), std::end(WAVES), voice.wave) == std::end(WAVES)) {
        throw FieldError(context.where, field + "wave", "unknown wave '" + voice.wave + "'");
    }
    // The cast drops a fraction, so 2.9 plays the notes twice.
    const int repeat = static_cast<int>(Number(track, "repeat", 1, context.where, field, 1, 10000));
    const double every = Number(track, "every", 4, context.where, field, 0.001, 10000);
    if (!track.contains("notes") || !track["notes"].is_array()) {
        throw FieldError(context.where, field + "notes", "must be a list of notes");
    }
    for (int r = 0; r < repeat; ++r) {
        for (size_t n = 0; n < track["notes"].size(); ++n) {
            const json& note = track["notes"][n];
            const std::string noteField = field + "notes[" + std::to_string(n) + "].";
            if (!note.is_object()) {
                throw FieldError(context.where, field + "notes[" + std::to_string(n) + "]",
                                 "must be an object");
            }
            // The note's own "at" is added to this start: with "every" 4, a note at beat 1 sounds
            // at beats 1, 5, 9 and so on. Passes may overlap, since notes are mixed by adding.
            RenderNote(voice, note, r * every, context, noteField);
        }
    }
}

void Normalize(std::vector<float>& samples, double gain) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    // Loud recipes are scaled down to stay clear of clipping; quiet ones keep their level.
    const double scale = peak * gain > 0.95 ? 0.95 / peak : gain;
    for (float& s : samples) {
        s = static_cast<float>(s * scale);
    }
}

}  // namespace

double NoteFrequency(const std::string& name) {
    static const int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("unknown note name '" + name + "'");
    }
    int semitone = STEPS[name[0] - 'A'];
    size_t position = 1;
    if (name[position] == '#' || name[position] == 'b') {
        // This may step outside 0 to 11, which the arithmetic below absorbs: "Cb4" becomes -1 and
        // comes out at the same pitch as "B3".
        semitone += name[position] == '#' ? 1 : -1;
        ++position;
    }
    // Exactly one octave digit must remain. The length test comes first, so "C#" is refused before
    // its missing digit is looked at.
    if (position + 1 != name.size() || name[position] < '0' || name[position] > '8') {
        throw std::invalid_argument("unknown note name '" + name + "'");
    }
    const int octave = name[position] - '0';
    // Octaves change at C, and A is 9 semitones above it. "C4" gives 0 - 9 + 0 = -9, about 261.63
    // Hz.
    const int fromA4 = semitone - 9 + (octave - 4) * 12;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

SoundRecipe RenderSoundRecipe(const json& recipe, const std::string& where) {
    if (!recipe.is_object()) {
        throw FieldError(where, "(top)", "must be an object");
    }
    CheckKeys(recipe,
              {"comment", "duration", "sampleRate", "channels", "tempo", "gain", "quality", "loop", "seed",
               "tracks"},
              where, "");
    if (!recipe.contains("duration")) {
        throw FieldError(where, "duration", "is required (seconds)");
    }
    SoundRecipe result;
    result.sampleRate = static_cast<int>(Number(recipe, "sampleRate", 44100, where, "", 8000, 192000));
    result.channels = static_cast<int>(Number(recipe, "channels", 2, where, "", 1, 2));
    result.quality = static_cast<float>(Number(recipe, "quality", 0.4, where, "", -0.1, 1));
    const double duration = Number(recipe, "duration", 1, where, "", 0.01, 600);
    const auto frames = static_cast<int64_t>(std::llround(duration * result.sampleRate));
    // Sized and zeroed before the Context refers to it, since notes only add to what is there.
    result.samples.assign(static_cast<size_t>(frames) * result.channels, 0.0f);
    Context context{where,
                    result.sampleRate,
                    result.channels,
                    60.0 / Number(recipe, "tempo", 120, where, "", 1, 1000),
                    frames,
                    recipe.value("loop", false),
                    static_cast<uint32_t>(Number(recipe, "seed", 1, where, "", 0, 4294967295.0)),
                    result.samples};
    if (!recipe.contains("tracks") || !recipe["tracks"].is_array()) {
        throw FieldError(where, "tracks", "must be a list of tracks");
    }
    for (size_t i = 0; i < recipe["tracks"].size(); ++i) {
        RenderTrack(recipe["tracks"][i], i, context);
    }
    Normalize(result.samples, Number(recipe, "gain", 0.8, where, "", 0, 4));
    return result;
}

SoundRecipe RenderSoundRecipe(const std::filesystem::path& recipe) {
    std::ifstream in(recipe);
    if (!in) {
        throw std::runtime_error(recipe.string() + ": cannot read");
    }
    json parsed;
    try {
        parsed = json::parse(in);
    } catch (const json::parse_error& error) {
        // Syntax errors get the file name here; field errors already carry it through `where`.
        throw std::runtime_error(recipe.string() + ": " + error.what());
    }
    return RenderSoundRecipe(parsed, recipe.string());
}

}  // namespace QbTool
