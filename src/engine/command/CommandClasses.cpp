// The command classes by full class name; a keyword whose class is not listed here reaches the
// missing-class error when its line runs.
#include "engine/command/CommandClasses.h"

#include <unordered_map>

#include "engine/command/Null.h"
#include "engine/commands/BGMPlay.h"
#include "engine/commands/BGMStop.h"
#include "engine/commands/EffectFireStart.h"
#include "engine/commands/EffectFireStop.h"
#include "engine/commands/EffectRainStart.h"
#include "engine/commands/EffectRainStop.h"
#include "engine/commands/EffectSnowStart.h"
#include "engine/commands/EffectSnowStop.h"
#include "engine/commands/SEPlay.h"
#include "engine/commands/SEStop.h"
#include "engine/commands/UIHide.h"
#include "engine/commands/UIShow.h"
#include "engine/commands/text/Text.h"
#include "engine/commands/text/Text2.h"
#include "engine/commands/transition/TimeFade.h"
#include "engine/commands/transition/Transition001.h"
#include "engine/commands/transition/Transition002.h"
#include "engine/commands/transition/Transition003.h"
#include "engine/flow/BranchCancel.h"
#include "engine/flow/BranchJump.h"
#include "engine/flow/BranchMenu.h"
#include "engine/flow/FriendlyJump.h"
#include "engine/flow/Jump.h"
#include "engine/flow/Jump2.h"
#include "engine/flow/Label.h"
#include "engine/flow/NameInput.h"
#include "engine/flow/Wait.h"

namespace Quenbrook::NovelEngine {

namespace {

// Maps full class names to functions that build command objects, all held in one map that exists
// for the whole program. The map fills itself with the built-in classes on first access, and
// finding, adding, removing and resetting work on that same map. CommandFactory::Create asks it
// for a constructor when its object store has no object of the class yet, and
// CommandFactory::Register asks it whether a class exists. The template below supplies the
// built-in constructors: each is a lambda without captures that makes a new object and returns it
// as an AbstractCommand pointer the caller owns.
template <class T>
CommandConstructor Make() {
    return [] { return std::unique_ptr<AbstractCommand>(std::make_unique<T>()); };
}

using Classes = std::unordered_map<std::string, CommandConstructor>;

Classes BuiltInClasses() {
    using namespace Command;
    // The prefix is joined to each short name, so "Text" is stored as
    // "Quenbrook.NovelEngine.Command.Text". The result must equal the class name in the keyword
    // table character for character, because the lookup compares whole strings.
    const std::string ns = "Quenbrook.NovelEngine.Command.";
    return Classes{
        {ns + "Text", Make<Text>()},
        {ns + "Text2", Make<Text2>()},
        {ns + "BGMPlay", Make<BGMPlay>()},
        {ns + "BGMStop", Make<BGMStop>()},
        {ns + "SEPlay", Make<SEPlay>()},
        {ns + "SEStop", Make<SEStop>()},
        {ns + "BranchMenu", Make<BranchMenu>()},
        {ns + "BranchJump", Make<BranchJump>()},
        {ns + "BranchCancel", Make<BranchCancel>()},
        {ns + "FriendlyJump", Make<FriendlyJump>()},
        {ns + "Jump", Make<Jump>()},
        {ns + "Jump2", Make<Jump2>()},
        {ns + "Label", Make<Label>()},
        {ns + "EffectRainStart", Make<EffectRainStart>()},
        {ns + "EffectRainStop", Make<EffectRainStop>()},
        {ns + "EffectFireStart", Make<EffectFireStart>()},
        {ns + "EffectFireStop", Make<EffectFireStop>()},
        {ns + "EffectSnowStart", Make<EffectSnowStart>()},
        {ns + "EffectSnowStop", Make<EffectSnowStop>()},
        {ns + "Transition001", Make<Transition001>()},
        {ns + "Transition002", Make<Transition002>()},
        {ns + "Transition003", Make<Transition003>()},
        // No keyword names it; a custom command table may.
        {ns + "TimeFade", Make<TimeFade>()},
        {ns + "UIShow", Make<UIShow>()},
        {ns + "UIHide", Make<UIHide>()},
        {ns + "Wait", Make<Wait>()},
        {ns + "NameInput", Make<NameInput>()},
        {ns + "Null", Make<Null>()},
    };
}

// The function-local static is built on the first call, so code that runs during static
// initialization elsewhere can already use the map. The reference lets Add, Remove and Reset
// change the map in place.
Classes& All() {
    static Classes classes = BuiltInClasses();
    return classes;
}

}  // namespace

// The returned pointer leads into the map. Adding other classes leaves it valid, since
// unordered_map does not move its elements, but removing that class or calling Reset makes it
// dangle.
const CommandConstructor* CommandClasses::Find(std::string_view className) {
    auto found = All().find(std::string(className));
    return found == All().end() ? nullptr : &found->second;
}

// The constructor must be callable: an empty std::function would be stored as well, Find would
// return a non-null pointer to it, and calling it would throw std::bad_function_call.
void CommandClasses::Add(std::string className, CommandConstructor constructor) {
    All()[std::move(className)] = std::move(constructor);
}

// An unknown name is ignored. Objects already built from the class stay in their CommandObjects
// store and keep serving its lines.
void CommandClasses::Remove(std::string_view className) {
    All().erase(std::string(className));
}

void CommandClasses::Reset() {
    All() = BuiltInClasses();
}

}  // namespace Quenbrook::NovelEngine
