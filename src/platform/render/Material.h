// A material: the name of a drawing effect plus the float properties that drive it.
#pragma once

#include <map>
#include <string>

namespace Quenbrook::Platform {

// Materials are values: copy one to get an own instance whose properties can change alone.
class Material {
  public:
    Material() = default;
    Material(std::string name, std::string shader) : name(std::move(name)), shader(std::move(shader)) {}

    std::string name;
    std::string shader;  // the drawing effect, looked up in MaterialEffects (e.g. "Slit")

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 for a property that was never set.
    float GetFloat(const std::string& property) const {
        auto found = floats_.find(property);
        return found == floats_.end() ? 0.0f : found->second;
    }
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
    const std::map<std::string, float>& Floats() const { return floats_; }

  private:
    std::map<std::string, float> floats_;
};

}  // namespace Quenbrook::Platform
