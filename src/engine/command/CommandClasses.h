// The registry of command classes by full class name: how the keyword table's names become objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/command/AbstractCommand.h"

namespace Quenbrook::NovelEngine {

using CommandConstructor = std::function<std::unique_ptr<AbstractCommand>()>;

class CommandClasses {
  public:
    // The constructor of the class with that full name, or null when no class has it.
    static const CommandConstructor* Find(std::string_view className);
    // Adds (or replaces) a class; the built-in classes are listed in CommandClasses.cpp.
    static void Add(std::string className, CommandConstructor constructor);
    static void Remove(std::string_view className);
    // Back to the built-in classes only.
    static void Reset();
};

}  // namespace Quenbrook::NovelEngine
