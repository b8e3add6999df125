// The demo chapters' transition lines are valid and, together, show every kind of transition.
#include <cstdlib>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/command/CommandFactory.h"
#include "engine/commands/transition/Transition001.h"
#include "engine/commands/transition/Transition002.h"
#include "engine/commands/transition/Transition003.h"
#include "engine/commands/transition/TransitionFixture.h"
#include "engine/master/Util.h"
#include "platform/core/Files.h"

namespace Quenbrook::Testing {
namespace {

namespace fs = std::filesystem;
using namespace NE::Command;

// The environment variable wins when it is set and not empty; otherwise the path compiled in under
// the same name is used.
fs::path DataDir() {
    const char* env = std::getenv("QB_SOURCE_DIR");
    return fs::path(env != nullptr && *env != '\0' ? env : QB_SOURCE_DIR) / "content" / "archives" / "data";
}

using DemoTransitionsTest = TransitionFixture;

TEST_F(DemoTransitionsTest, EveryTransitionLineValidatesAndEveryKindIsShown) {
    // Gives the factory below a context to create commands in. The line itself is never played.
    Start({"NULL"});
    // A set, because the kinds may be spread over several chapters and repeated in them.
    std::set<std::string> kinds;
    for (const auto& entry : fs::directory_iterator(DataDir())) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("scenario_", 0) != 0) {
            continue;
        }
        const auto script = NE::MasterEx::Util::ParseTSV(Platform::ReadAllText(entry.path()), file);
        for (const NE::ScriptLine& line : script) {
            // The empty check must come first, since line[0] is read right after it. The prefix
            // takes in every numbered transition keyword, so one without a branch below ends in
            // the failure there.
            if (line.empty() || line[0].rfind("トランジション", 0) != 0) {
                continue;
            }
            SCOPED_TRACE(file + ": " + NE::JoinLine(line, " "));
            NE::AbstractCommand& command = NE::CommandFactory::Create(Ctx(), line[0], line, nullptr);
            // A line that fails ends the test here, so no kind is counted from an invalid command.
            ASSERT_NO_THROW(command.Validate());
            if (auto* shutter = dynamic_cast<Transition001*>(&command)) {
                kinds.insert(shutter->closes ? "shutter closes" : "shutter opens");
            } else if (auto* wipe = dynamic_cast<Transition002*>(&command)) {
                // A wipe without duration counts only as removing the slit. Skipping the rest
                // means that covering, uncovering and both directions must each be shown by a wipe
                // that takes time.
                if (wipe->fadeTime == 0) {
                    kinds.insert("slit removed");
                    continue;
                }
                kinds.insert(wipe->fadeType == Trasition::SlitFadeType::Opaque ? "slit covers"
                                                                               : "slit uncovers");
                kinds.insert(wipe->fadeDirection == Trasition::SlitDirection::Left ? "slit leftwards"
                                                                                   : "slit rightwards");
            } else if (auto* shake = dynamic_cast<Transition003*>(&command)) {
                // Targets 1 and 2 are the camera and the background; any other number means a
                // layer.
                kinds.insert(shake->targetType == 1   ? "camera shakes"
                             : shake->targetType == 2 ? "background shakes"
                                                      : "layer shakes");
            } else {
                ADD_FAILURE() << "not a transition command";
            }
        }
    }
    // Equality works both ways: a kind no chapter shows fails, and so does one missing from this
    // list. A directory without scenario files fails too, as the set stays empty.
    EXPECT_EQ(kinds, (std::set<std::string>{"shutter closes", "shutter opens", "slit removed", "slit covers",
                                            "slit uncovers", "slit leftwards", "slit rightwards",
                                            "camera shakes", "background shakes", "layer shakes"}));
}

}  // namespace
}  // namespace Quenbrook::Testing
