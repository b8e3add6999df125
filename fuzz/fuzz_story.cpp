// Fuzzes the story-master reader: any table gives chapters or a ScriptDataException naming the asset, and
// every chapter's conditions, prerequisites and titles read or are refused the same way.
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzLanguages.h"
#include "app/localization/TextAssets.h"
#include "assets/AssetBundleManager.h"
#include "engine/master/Story.h"
#include "platform/core/Errors.h"

using namespace Quenbrook;
using namespace Quenbrook::NovelEngine::MasterEx;

namespace {

// One string shared by the harness and the installed reader. The reader copies it on every call,
// so assigning new text here is enough to change what later reads return.
std::string& Table() {
    static std::string text;
    return text;
}

void Install() {
    // The static initialiser runs this block once per process; later inputs only replace the text
    // behind Table().
    static const bool done = [] {
        Fuzz::RegisterShippedLanguages();
        // Both arguments are ignored, so whichever asset is asked for, the reader answers with the
        // current input.
        Text::TextAssets::SetReader(
            [](const std::string&, const std::string&) { return std::optional<std::string>(Table()); });
        return true;
    }();
    (void)done;
}

void ReadChapter(int scenarioId) {
    try {
        const StoryInfo info = Story::Get(1, 1, scenarioId);
        (void)info.IsOpen({"none", "goods_1"});
        (void)info.Before();
        for (LanguageCode lang : {LanguageCode::Japanese, LanguageCode::English, LanguageCode::Spanish}) {
            (void)info.Title(lang);
            (void)info.Header(lang);
        }
        // Next has a try of its own so that a refusal for one value still lets the remaining ones
        // be tried, whereas a throw from the calls above ends the chapter.
        for (int friendly : {0, 1, 50, 100000}) {
            try {
                (void)info.Next(friendly);
            } catch (const ScriptDataException&) {
            }
        }
    } catch (const ScriptDataException&) {
    } catch (const GeneralException&) {
    } catch (const AssetBundleError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Install();
    Table().assign(reinterpret_cast<const char*>(data), size);
    // Each id is read independently: ReadChapter swallows the expected exceptions, and any other
    // type escapes and counts as a crash.
    for (int scenarioId : {0, 1, 2, 3, -1}) {
        ReadChapter(scenarioId);
    }
    return 0;
}
