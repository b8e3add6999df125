// Internal to the scene graph: builds the object trees of a parsed file, not yet attached or awake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quenbrook::Platform {

class ComponentRegistry;
class GameObject;
class ReferenceTable;
class TemplateData;

class TemplateBuilder {
  public:
    TemplateBuilder(const TemplateData& data, const ComponentRegistry& registry);
    // Builds every top object with its children and components and binds the references. Nothing is awake
    // yet; on error (SceneFileError) everything built so far is released.
    std::vector<std::unique_ptr<GameObject>> Build();

  private:
    void BuildObject(const nlohmann::ordered_json& json, GameObject& object, const std::string& path,
                     ReferenceTable& references);
    void BuildComponent(const nlohmann::ordered_json& json, GameObject& object, const std::string& path,
                        int index, ReferenceTable& references);
    std::string NameOf(const nlohmann::ordered_json& json, const std::string& parentPath, int index) const;

    const TemplateData& data_;
    const ComponentRegistry& registry_;
};

}  // namespace Quenbrook::Platform
