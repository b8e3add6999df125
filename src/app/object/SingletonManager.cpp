// The singleton record: adding, removing, naming and dumping.
#include "app/object/SingletonManager.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "app/DebugUtil.h"

namespace Quenbrook::Object {

// Keeps the lists that the singleton templates fill on creation and clear on destruction, and
// writes both out on request. Entries are matched by address alone, and the class name is stored
// as text when the entry is added.
void SingletonManager::Add(std::vector<Entry>& list, const void* instance, const std::type_info& type) {
    list.push_back({instance, ClassName(type)});
}

void SingletonManager::Remove(std::vector<Entry>& list, const void* instance) {
    // An address that is not listed changes nothing, so DestroyImpl and the later OnDestroy can
    // both remove the same component.
    std::erase_if(list, [instance](const Entry& entry) { return entry.instance == instance; });
}

std::string SingletonManager::ClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // When demangling fails, the raw type name is used.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void SingletonManager::Dump() {
    if (!logging) {
        return;
    }
    std::string text = "SingletonObject\n";
    for (const Entry& entry : objects) {
        text += " " + entry.className + "\n";
    }
    DebugUtil::Log(text, "SingletonManager");
    text = "SingletonComponent\n";
    for (const Entry& entry : components) {
        text += " " + entry.className + "\n";
    }
    DebugUtil::Log(text, "SingletonManager");
}

}  // namespace Quenbrook::Object
