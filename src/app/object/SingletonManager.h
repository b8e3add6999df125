// The record of every singleton created, plain and component, for diagnostics.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace Quenbrook::Object {

class SingletonManager {
  public:
    struct Entry {
        const void* instance;
        std::string className;  // the full class name, "Quenbrook::UI::FadeManager"
    };

    static inline std::vector<Entry> objects;     // plain singletons, in creation order
    static inline std::vector<Entry> components;  // component singletons, in creation order
    static inline bool logging = false;

    // When `logging` is set, writes the two lists under the tag "SingletonManager".
    static void Dump();

    static void Add(std::vector<Entry>& list, const void* instance, const std::type_info& type);
    static void Remove(std::vector<Entry>& list, const void* instance);
    // The readable (demangled) name of a type.
    static std::string ClassName(const std::type_info& type);
};

}  // namespace Quenbrook::Object
