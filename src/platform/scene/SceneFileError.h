// The error raised for a bad scene or template file: "<file>: <object path>: <field>: <problem>".
#pragma once

#include <stdexcept>
#include <string>

namespace Quenbrook::Platform {

class SceneFileError : public std::runtime_error {
  public:
    explicit SceneFileError(const std::string& message) : std::runtime_error(message) {}
    // Joins the non-empty parts with ": ".
    static SceneFileError At(const std::string& file, const std::string& objectPath, const std::string& field,
                             const std::string& problem);
};

}  // namespace Quenbrook::Platform
