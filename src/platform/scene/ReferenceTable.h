// Internal to the file loader: object references read from a file, resolved once its whole tree exists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quenbrook::Platform {

class GameObject;

class ReferenceTable {
  public:
    void Add(std::string file, std::string objectPath, std::string field, std::string targetPath,
             std::function<bool(GameObject*)> bind);
    // Binds every reference; paths start at the file's top objects. Throws SceneFileError for the first
    // dangling one.
    void Resolve(const std::vector<std::unique_ptr<GameObject>>& tops) const;

  private:
    struct Entry {
        std::string file, objectPath, field, targetPath;
        std::function<bool(GameObject*)> bind;
    };
    std::vector<Entry> entries_;
};

}  // namespace Quenbrook::Platform
