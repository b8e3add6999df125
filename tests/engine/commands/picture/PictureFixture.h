// Runs scripts of picture lines through the interpreter on a layer surface, with small encrypted archives
// of backgrounds, a character with a template and face parts, a plain character, a cut-in and a still.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/InterpreterFixture.h"
#include "engine/layer/Layer.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
class GameObject;
class Image;
}  // namespace Quenbrook::Platform

namespace Quenbrook::Testing {

class PictureFixture : public InterpreterFixture {
  protected:
    // Frames of 1/32 s: fades of 0.25, 0.5, 1 or 2 s end exactly on a frame.
    static constexpr double FRAME = 1.0 / 32.0;

    void SetUp() override;
    void TearDown() override;

    // The layer's object, or null.
    static Platform::GameObject* LayerObject(float index);
    // The first image control of the layer (the body of a character), or null.
    static Platform::Image* FirstImage(float index);
    // The alpha of the layer's first image control; -1 without a layer.
    static float Alpha(float index);
    // The indexes of the layers, ascending.
    static std::vector<float> Indexes();
    static std::string Data(float index);
    static std::string Effect(float index);
    // Steps frames of FRAME until `seconds` have passed.
    void Step(double seconds) { Advance(seconds, FRAME); }
    // Taps through a typing text line: the first tap shows it whole, the second goes on.
    void PassText() {
        Tap();
        Tap();
    }
    // Whether the running line has not completed yet.
    static bool Running();
    // Runs the one-line script and expects the line to stop with a script-data error `message`, leaving
    // no layer and no undo entry behind.
    void ExpectLineError(const std::string& line, const std::string& message);
    // Undo entries pushed by line `line`, newest first, without their line numbers.
    std::vector<std::vector<std::string>> UndoOf(int line);

    // A PNG of one colour.
    std::vector<uint8_t> Png(int width, int height, uint32_t argb);
    void Archive(const std::string& name, const std::map<std::string, std::vector<uint8_t>>& entries);

    TempDir archives;
    // The tables of the archive "data" by asset name.
    std::map<std::string, std::string> tables{
        {"branch", branchTable},
        {"character_parts", "c_0001_01\tc_0001\t0001\teyebrow/eye/mouth\t1-1-1\n"},
        {"character_adjust", "c_0001_01@2\t-150\t0.8\n"},
    };
};

}  // namespace Quenbrook::Testing
