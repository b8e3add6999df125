// The default web address names the built web folder: the terms, notice and help pages of every language
// load there by the addresses their screens ask for.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/localization/Localization.h"
#include "assets/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/web/WebView.h"
#include "startup/StartupTestSupport.h"

namespace Quenbrook::Testing {
namespace {

using Platform::LanguageCode;

// Opens nine built web pages, three for each of three languages, and checks that each equals its
// source file and that a WebView reports it loaded. ReadText returns the raw bytes for the
// comparison, and the test then steps an engine on a manual clock until the view calls back.
// Bootstrap runs before the engine is set up and the address is read.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(StartupTest, TheDefaultWebAddressServesThePagesOfEveryLanguage) {
    Bootstrap::Initialize();
    // Declared before the engine, which keeps a pointer to it, so it is destroyed after the
    // engine.
    Platform::ManualClock clock;
    Platform::Engine engine(Platform::EngineOptions{.clock = &clock});
    engine.Init();
    const std::string web = AppConfig::webUrl();
    ASSERT_EQ(web.rfind("file://", 0), 0u);
    for (LanguageCode lang : {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
        const std::string code = *Localization::LangToShort(lang);
        for (const char* page : {"eula.html", "notice.html", "help.html"}) {
            SCOPED_TRACE(code + "/" + page);
            // Built as the sources are.
            const std::filesystem::path source =
                std::filesystem::path(QB_SOURCE_DIR) / "content" / "web" / code / page;
            EXPECT_EQ(ReadText(web.substr(7) + code + "/" + page), ReadText(source));

            // Only eula.html starts with 'e', so it alone gets the query, which the loaded event
            // must then repeat.
            const std::string url =
                web + code + "/" + page + (page[0] == 'e' ? "?appid=001&platform=android" : "");
            std::vector<std::string> events;
            Platform::GameObject* object = Platform::GameObject::Create("WebView");
            auto& view = object->AddComponent<Platform::WebView>();
            view.Init({.message = nullptr,
                       .error = [&](const std::string& text) { events.push_back("error:" + text); },
                       .loaded = [&](const std::string& loaded) { events.push_back("loaded:" + loaded); }});
            view.LoadURL(url);
            // Ends at the first event, or after 60 steps, one simulated second.
            for (int frame = 0; frame < 60 && events.empty(); ++frame) {
                clock.Advance(1.0 / 60);
                engine.Step();
            }
            // Comparing the whole list also fails on an error, on a repeated event and on none.
            EXPECT_EQ(events, std::vector<std::string>{"loaded:" + url});
            // The callbacks refer to `events`, which ends with this pass of the loop, so the view
            // has to go now.
            Platform::GameObject::DestroyImmediate(object);
        }
    }
}

}  // namespace
}  // namespace Quenbrook::Testing
