// Resolving object-path references of a scene or template file.
#include "platform/scene/ReferenceTable.h"

#include "platform/object/GameObject.h"
#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {

namespace {

// References between objects are queued while a file is being built and bound afterwards, so a
// field may name an object that appears later in the file. Add keeps each target path with its
// bind callback and the location strings for errors. Resolve takes the entries in the order they
// were added, searches the top objects and hands each target to its callback; the first failure
// throws, leaving later entries unbound.
GameObject* FindFromTops(const std::vector<std::unique_ptr<GameObject>>& tops, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& top : tops) {
        if (top->name != head) {
            continue;
        }
        if (slash == std::string::npos) {
            return top.get();
        }
        // A failed search moves on to the next top of the same name, so "Canvas/Text" may be found
        // under the second "Canvas".
        if (GameObject* found = top->Find(std::string_view(path).substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void ReferenceTable::Add(std::string file, std::string objectPath, std::string field, std::string targetPath,
                         std::function<bool(GameObject*)> bind) {
    entries_.push_back(
        {std::move(file), std::move(objectPath), std::move(field), std::move(targetPath), std::move(bind)});
}

void ReferenceTable::Resolve(const std::vector<std::unique_ptr<GameObject>>& tops) const {
    for (const Entry& entry : entries_) {
        GameObject* target = FindFromTops(tops, entry.targetPath);
        if (!target) {
            throw SceneFileError::At(entry.file, entry.objectPath, entry.field,
                                     "no object \"" + entry.targetPath + "\"");
        }
        if (!entry.bind(target)) {
            throw SceneFileError::At(
                entry.file, entry.objectPath, entry.field,
                "object \"" + entry.targetPath + "\" lacks the component this field needs");
        }
    }
}

}  // namespace Quenbrook::Platform
