// The two kinds of failure every layer raises: bad script, table or file data, and faults of the program
// itself.
#pragma once

#include <stdexcept>
#include <string>

namespace Quenbrook {

// Invalid script or table data: wrong parameter counts, missing labels, keys or objects, malformed numbers.
// The interpreter logs these with the failing line before passing them on.
class ScriptDataException : public std::runtime_error {
  public:
    explicit ScriptDataException(const std::string& message) : std::runtime_error(message) {}
};

// A fault of the program: an unregistered command class, an index out of range, a duplicate table key.
class GeneralException : public std::runtime_error {
  public:
    explicit GeneralException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Quenbrook
