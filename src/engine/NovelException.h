// The two kinds of failure of the novel engine, shared with the application frame's readers.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine {

using Quenbrook::GeneralException;
using Quenbrook::ScriptDataException;

// Where a failing script line stands: the interpreter raises its errors again with this attached, so that
// tools and screens can name the file and line as an editor shows them. The message itself is unchanged.
class ScriptLocation {
  public:
    ScriptLocation(std::string where, std::string lineText)
        : where_(std::move(where)), lineText_(std::move(lineText)) {}
    virtual ~ScriptLocation() = default;
    // "file:line" (or "line <n>" when the file is not known).
    const std::string& Where() const { return where_; }
    // The line's elements joined by tabs.
    const std::string& LineText() const { return lineText_; }

  private:
    std::string where_;
    std::string lineText_;
};

// The error `Error` of a script line, with its place.
template <class Error>
class LocatedError : public Error, public ScriptLocation {
  public:
    LocatedError(const Error& error, std::string where, std::string lineText)
        : Error(error), ScriptLocation(std::move(where), std::move(lineText)) {}
};

// "file:line: message" and, on the next line, the line's text; just the message for other errors.
inline std::string DescribeError(const std::exception& error) {
    const auto* located = dynamic_cast<const ScriptLocation*>(&error);
    if (located == nullptr) {
        return error.what();
    }
    return located->Where() + ": " + error.what() + "\n    " + located->LineText();
}

}  // namespace Quenbrook::NovelEngine
