// Placeholder music loops and effects rendered from small JSON recipes of notes, waves and envelopes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace QbTool {

// A recipe:
//   {"duration": 8, "sampleRate": 44100, "channels": 2, "tempo": 120, "gain": 0.8, "quality": 0.4,
//    "loop": true, "seed": 1, "comment": "what it is for", "tracks": [...]}
// "duration" (seconds) is required; a loop wraps the notes' tails round to its start so it repeats without
// a seam. Each track: {"wave": "sine" | "triangle" | "square" | "saw" | "noise", "volume": 0.5, "pan": 0,
//   "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.7, "release": 0.1},   (seconds, sustain level)
//   "repeat": 1, "every": 4,   (the notes again every "every" beats, "repeat" times in all)
//   "notes": [{"at": 0, "length": 1, "note": "C4" | "freq": 261.6, "glide": 880, "volume": 1}]}
// Times and lengths of notes are in beats of "tempo"; "glide" slides the pitch to that frequency. A key
// the format does not know is an error, so that a misspelt one is never silently ignored.
struct SoundRecipe {
    int sampleRate = 44100;
    int channels = 2;
    float quality = 0.4f;
    std::vector<float> samples;  // interleaved
};

// Renders a parsed recipe; `where` names it in errors ("se_001.sound.json"). Throws std::runtime_error
// naming the field.
SoundRecipe RenderSoundRecipe(const nlohmann::json& recipe, const std::string& where);
// Reads and renders a recipe file.
SoundRecipe RenderSoundRecipe(const std::filesystem::path& recipe);

// The frequency of a note name: "A4" is 440 Hz; "C#3", "Bb2"; throws std::invalid_argument.
double NoteFrequency(const std::string& name);

}  // namespace QbTool
