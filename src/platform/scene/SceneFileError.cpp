// Builds scene-file error messages from their parts.
#include "platform/scene/SceneFileError.h"

namespace Quenbrook::Platform {

// Adds the parts in a fixed order and skips empty ones: "a.json", no object path, "objects" and
// "missing" give "a.json: objects: missing".
SceneFileError SceneFileError::At(const std::string& file, const std::string& objectPath,
                                  const std::string& field, const std::string& problem) {
    std::string message;
    for (const std::string* part : {&file, &objectPath, &field, &problem}) {
        if (!part->empty()) {
            message += (message.empty() ? "" : ": ") + *part;
        }
    }
    return SceneFileError(message);
}

}  // namespace Quenbrook::Platform
