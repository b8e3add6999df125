// Runs transition lines through the interpreter on a real drawing surface: the "transition" archive
// written for the test, a white backdrop under the layers, a main camera, and frames rendered offscreen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/InterpreterFixture.h"
#include "platform/core/Math.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/UiRenderer.h"
#include "support/TempDir.h"

namespace Quenbrook::Platform {
class GameObject;
}

namespace Quenbrook::Testing {

class TransitionFixture : public InterpreterFixture {
  protected:
    // The frame is drawn in 1/64 s steps: sums of them are exact.
    static constexpr double FRAME = 1.0 / 64;
    static constexpr int SHUTTER_HEIGHT = 300;

    void SetUp() override;
    void TearDown() override;

    // Writes the archive "transition" with the shutter picture and the slit material (either may be left
    // out to see the loading fail).
    void WriteTransitionArchive(bool withPicture = true, bool withMaterial = true);
    // Frames of FRAME seconds.
    void Frames(int count) { Advance(count * FRAME, FRAME); }
    // Draws the frame as the player sees it and reads pixel (x, y), y counted from the top.
    void Draw();
    bool IsBlack(int x, int y) const { return frame.ReadPixel(x, y) == Platform::Rgb{0, 0, 0}; }
    bool IsWhite(int x, int y) const { return frame.ReadPixel(x, y) == Platform::Rgb{255, 255, 255}; }
    // The middle row at the centres of four quarters of each of `bands` bands: "#" black, "." white,
    // "?" anything else.
    std::string SlitRow(int bands);
    // Whether the rows from `top` to `bottom` (from the top, inclusive) are black across the screen.
    bool RowsBlack(int top, int bottom) const { return RowsAre(top, bottom, &TransitionFixture::IsBlack); }
    bool RowsWhite(int top, int bottom) const { return RowsAre(top, bottom, &TransitionFixture::IsWhite); }
    bool RowsAre(int top, int bottom, bool (TransitionFixture::*look)(int, int) const) const;

    // The message of the `Error` that `run` raises, or "no error".
    template <class Error>
    static std::string ErrorOf(const std::function<void()>& run) {
        try {
            run();
        } catch (const Error& error) {
            return error.what();
        }
        return "no error";
    }
    // Starts the one-line script and plays it: the message of the `Error` it raises.
    template <class Error>
    std::string PlayError(const std::string& line) {
        Start({line});
        return ErrorOf<Error>([] { NE::NovelManager::Play(); });
    }

    Platform::GameObject* Surface() const;
    // A layer object at `index` that shows nothing (a stand-in for a picture layer), at `position`.
    Platform::GameObject* PlainLayer(float index, Platform::Vector3 position);

    TempDir temp;
    uint64_t cameraId = 0;
    uint64_t backdropId = 0;
    Platform::OffscreenRenderer frame{960, 540};
    Platform::UiRenderer renderer{frame};
};

}  // namespace Quenbrook::Testing
