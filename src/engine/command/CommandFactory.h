// Turns a script line into its ready command object: keyword table, class resolution, one object per class.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine {

// The reusable command objects, one per class, keyed by full class name; the interpreter owns one.
using CommandObjects = std::unordered_map<std::string, std::unique_ptr<AbstractCommand>>;

class CommandFactory {
  public:
    // The ready command for one line. A keyword starting with "#" runs as "NULL"; an unregistered one is
    // logged ("not found command. value=…", tag "CommandFactory") and runs as "NULL"; a registered
    // keyword whose class does not exist raises "not found class type. command={0},className={1}".
    // The object is taken from the interpreter's store (created on first use) and initialized with
    // `parameters`, which must outlive the line.
    static AbstractCommand& Create(Context& context, const std::string& command, const ScriptLine& parameters,
                                   EventHandler handler);
    static AbstractCommand& Create(CommandObjects& objects, Context& context, const std::string& command,
                                   const ScriptLine& parameters, EventHandler handler);

    static bool Has(const std::string& command);
    // Raises "alredy registed command. …" for a present keyword and "not found class type. …" for an
    // unknown class; nothing is added then.
    static void Register(const std::string& command, const std::string& className);
    static void Unregister(const std::string& command);
    // The class name registered for a keyword, or null.
    static const std::string* ClassName(const std::string& command);
    // Back to the built-in keyword table.
    static void Reset();

  private:
    static std::unordered_map<std::string, std::string>& CommandList();
};

}  // namespace Quenbrook::NovelEngine
