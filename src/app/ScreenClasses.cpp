// Looking screen classes up by name in the installed tables.
#include "app/ScreenClasses.h"

#include <algorithm>

namespace Quenbrook {

namespace {

struct Tables {
    std::span<const ModelClass> models;
    std::span<const ViewClass> views;
    std::span<const ControllerClass> controllers;
};

// A function-local static is built on first use, so Install may run during static initialisation.
// Until then the spans are empty and every lookup returns null.
Tables& Installed() {
    static Tables tables;
    return tables;
}

// A linear search in which the first of two equal names wins. The result points into the installed
// table itself, so it lives as long as that table's storage.
template <class Entry>
const Entry* FindIn(std::span<const Entry> table, std::string_view name) {
    auto found = std::find_if(table.begin(), table.end(), [name](const Entry& e) { return e.name == name; });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Replaces all three tables together; nothing is merged with an earlier call.
void ScreenClasses::Install(std::span<const ModelClass> models, std::span<const ViewClass> views,
                            std::span<const ControllerClass> controllers) {
    Installed() = {models, views, controllers};
}

const ModelClass* ScreenClasses::FindModel(std::string_view name) {
    return FindIn(Installed().models, name);
}

const ViewClass* ScreenClasses::FindView(std::string_view name) {
    return FindIn(Installed().views, name);
}

const ControllerClass* ScreenClasses::FindController(std::string_view name) {
    return FindIn(Installed().controllers, name);
}

}  // namespace Quenbrook
