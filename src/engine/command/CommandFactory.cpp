// The keyword table at run time and the creation of command objects from it.
#include "engine/command/CommandFactory.h"

#include "engine/NovelException.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandClasses.h"
#include "engine/command/CommandTag.h"
#include "platform/core/Log.h"

namespace Quenbrook::NovelEngine {

namespace {

// Turns a keyword into an initialized command object in two lookups: keyword to class name in a
// static table, then class name to object in the given store, with CommandClasses consulted when
// the store has none. Lines whose keywords share a class therefore share one object, and each
// Create initializes it again, so a returned reference stands for the latest line of that class.
// The registration functions edit the same static table and leave the stores alone. The keyword
// below is the fallback entry, held as a std::string because the table is searched by that type.
const std::string NULL_KEYWORD(CommandTag::NULL_COMMAND);

std::unordered_map<std::string, std::string> BuiltInList() {
    std::unordered_map<std::string, std::string> list;
    for (const CommandTableEntry& entry : BuiltInCommands()) {
        // emplace keeps the first entry of a repeated keyword and silently drops later ones.
        list.emplace(std::string(entry.keyword), std::string(entry.className));
    }
    return list;
}

std::string ClassTypeError(const std::string& command, const std::string& className) {
    return Format("not found class type. command={0},className={1}", {command, className});
}

}  // namespace

std::unordered_map<std::string, std::string>& CommandFactory::CommandList() {
    static std::unordered_map<std::string, std::string> list = BuiltInList();
    return list;
}

AbstractCommand& CommandFactory::Create(Context& context, const std::string& command,
                                        const ScriptLine& parameters, EventHandler handler) {
    return Create(NovelManager::CommandObjectStore(), context, command, parameters, std::move(handler));
}

AbstractCommand& CommandFactory::Create(CommandObjects& objects, Context& context, const std::string& command,
                                        const ScriptLine& parameters, EventHandler handler) {
    auto& list = CommandList();
    auto entry = list.end();
    // The empty check must come first, because front() on an empty string is undefined. Comment
    // lines go straight to the fallback and so leave no log entry.
    if (!command.empty() && command.front() == '#') {
        entry = list.find(NULL_KEYWORD);
    } else {
        entry = list.find(command);
        if (entry == list.end()) {
            Platform::Log::Info("[CommandFactory] : not found command. value=" + command);
            entry = list.find(NULL_KEYWORD);
        }
    }
    // Reached with no entry only when "NULL" itself has been unregistered, since both paths above
    // fall back to it.
    if (entry == list.end()) {
        throw GeneralException(ClassTypeError(NULL_KEYWORD, "Quenbrook.NovelEngine.Command.Null"));
    }
    const std::string& className = entry->second;
    // The store is searched before the class registry, so a class removed from the registry still
    // works here once its object exists.
    auto object = objects.find(className);
    if (object == objects.end()) {
        const CommandConstructor* constructor = CommandClasses::Find(className);
        if (constructor == nullptr) {
            throw GeneralException(ClassTypeError(entry->first, className));
        }
        // The constructor runs before anything is inserted, so if it throws, the store gains no
        // entry.
        object = objects.emplace(className, (*constructor)()).first;
    }
    AbstractCommand& result = *object->second;
    result.Initialize(context, parameters, std::move(handler));
    return result;
}

bool CommandFactory::Has(const std::string& command) {
    return CommandList().contains(command);
}

// The keyword is checked before the class, so a present keyword with an unknown class reports the
// duplicate. To replace an entry, call Unregister first, as CustomCommand::Initialize does. The
// built-in table is loaded without this class check, so its class names are first resolved in
// Create.
void CommandFactory::Register(const std::string& command, const std::string& className) {
    if (Has(command)) {
        throw GeneralException(
            Format("alredy registed command. command={0},className={1}", {command, className}));
    }
    if (CommandClasses::Find(className) == nullptr) {
        throw GeneralException(ClassTypeError(command, className));
    }
    CommandList().emplace(command, className);
}

// An absent keyword is ignored. Lines that use a removed keyword are logged and run as "NULL" from
// then on.
void CommandFactory::Unregister(const std::string& command) {
    CommandList().erase(command);
}

// The pointer leads into the table and is valid until that keyword is unregistered or the table is
// reset.
const std::string* CommandFactory::ClassName(const std::string& command) {
    auto& list = CommandList();
    auto entry = list.find(command);
    return entry == list.end() ? nullptr : &entry->second;
}

// Keywords registered at run time are lost and must be registered again.
void CommandFactory::Reset() {
    CommandList() = BuiltInList();
}

}  // namespace Quenbrook::NovelEngine
