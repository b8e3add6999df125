// Shared by the web view tests: the UI world drawing offscreen on scripted input, pages written to a
// temporary folder, a web view whose callbacks are written down in the order they come.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/web/WebView.h"
#include "support/TempDir.h"

namespace Quenbrook::Testing {

// Outside the view the frame keeps this colour.
constexpr Platform::Rgb SCREEN_CLEAR{0, 0, 255};

// Glyphs of the fixed font are filled squares one font size wide and tall: text boxes are exact.
class WebViewTest : public UiWorldTest {
  protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        Platform::EngineOptions options;
        options.clock = &clock;
        options.input = &input;
        options.renderer = &offscreenUi;
        engine = std::make_unique<Platform::Engine>(options);
        engine->Init();
        Platform::EventSystem::Attach(*engine);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            UiWorldTest::Step();
        }
    }
    // Steps frames until `done` holds or `seconds` of real time have passed (network answers take real
    // time; the frames do not wait for them). Returns whether `done` held.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Step();
        }
        return true;
    }

    // Writes `html` to the temporary folder; returns its file:// address.
    std::string WritePage(const std::string& name, const std::string& html) {
        const std::filesystem::path path = folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << html;
        return FileUrl(name);
    }
    std::string FileUrl(const std::string& name) const {
        return "file://" + (folder.Path() / name).generic_string();
    }

    // A visible web view on an object of its own; its callbacks append "message:", "error:" or
    // "loaded:" and their text to `events`.
    Platform::WebView& MakeView(int left = 0, int top = 0, int right = 0, int bottom = 0) {
        Platform::GameObject* object = Platform::GameObject::Create("WebView");
        Platform::WebView& view = object->AddComponent<Platform::WebView>();
        Platform::WebViewCallbacks callbacks;
        callbacks.message = [this](const std::string& text) { events.push_back("message:" + text); };
        callbacks.error = [this](const std::string& text) { events.push_back("error:" + text); };
        callbacks.loaded = [this](const std::string& url) { events.push_back("loaded:" + url); };
        view.Init(callbacks);
        view.SetMargins(left, top, right, bottom);
        view.SetVisible(true);
        return view;
    }
    // Loads `url` and steps until the view reports it loaded or failed.
    bool Load(Platform::WebView& view, const std::string& url) {
        const size_t before = events.size();
        view.LoadURL(url);
        return StepUntil([&] { return events.size() > before; });
    }

    // Screen points are root pixels, y up; the picture's rows count from the top.
    Platform::Rgb PixelAt(int x, int yUp) const {
        return offscreen.ReadPixel(x, offscreen.Height() - 1 - yUp);
    }

    // Presses at `from`, moves in `steps` frames to `to`, releases there.
    void Drag(Platform::Vector2 from, Platform::Vector2 to, int steps = 4) {
        PointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            PointerMove(from + (to - from) * (float(i) / float(steps)));
            Step();
        }
        PointerUp(to);
        Step();
    }
    void Wheel(Platform::Vector2 at, float steps) {
        PointerMove(at);
        input.Push(Platform::InputEvent::Scroll(steps, at));
        Step();
    }

    TempDir folder;
    std::vector<std::string> events;
    Platform::OffscreenRenderer offscreen{960, 540};
    Platform::UiRenderer offscreenUi{offscreen, Platform::Color{0, 0, 1, 1}};
};

}  // namespace Quenbrook::Testing
