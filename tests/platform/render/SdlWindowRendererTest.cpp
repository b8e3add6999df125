// The window backend under SDL's offscreen video driver: opens, draws a frame, reports its size.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/SdlWindowRenderer.h"

namespace Quenbrook::Platform {
namespace {

TEST(SdlWindowRendererTest, OpensAndDrawsAFrame) {
#ifdef __SANITIZE_ADDRESS__
    // SDL's video start-up loads system libraries that keep allocations until exit, which the leak
    // checker reports; the drawing itself is the same code the offscreen tests cover.
    GTEST_SKIP() << "video drivers are not leak-clean";
#endif
    // The GL drivers behind accelerated renderers keep allocations past shutdown; software is enough here.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::unique_ptr<SdlWindowRenderer> window;
    try {
        window = std::make_unique<SdlWindowRenderer>("Quenbrook test", 64, 32);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << "no video driver: " << error.what();
    }
    window->BeginFrame(Color::Black());
    window->FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
    const auto texture = Texture::Solid(2, 2, 0xFFFFFFFFu, "white");
    window->DrawTexture(*texture, {0, 0, 2, 2}, {10, 10, 20, 20}, Color::White(), 45);
    window->EndFrame();
    EXPECT_EQ(window->Width(), 64);
    EXPECT_EQ(window->Height(), 32);
    EXPECT_EQ(window->DrawCallCount(), 2);
    EXPECT_NE(window->Window(), nullptr);
}

}  // namespace
}  // namespace Quenbrook::Platform
