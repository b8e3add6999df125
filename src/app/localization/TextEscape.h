// Decoding of the backslash escapes that table and script rows may hold (\n, \t, \x41, \u3042, \101, \cA
// ...).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Quenbrook::Text {

struct EscapeError {
    size_t position = 0;  // byte offset of the backslash that starts the bad escape
    std::string message;  // what is wrong, e.g. "lone backslash at end of text"
};

// Appends the decoded form of `text` to `out` (UTF-8 in, UTF-8 out). Known escapes: \n \t \r \a \b
// (backspace) \f \v \e (escape), octal \0 .. \7 with up to three digits, \x with two hex digits, \u with four
// (a surrogate pair written as two \u escapes gives one character), \c with a letter (a control
// character); a backslash before any other character stands for that character. Returns false and fills
// `error` for a lone trailing backslash, missing hex digits, a bad \c or an unpaired surrogate; `out` then
// holds the text decoded so far.
bool TryDecodeEscapes(std::string_view text, std::string& out, EscapeError& error);

// "invalid escape. <message> at column <n>", n the character (not byte) column of the escape, from 1.
std::string EscapeProblem(std::string_view text, const EscapeError& error);

// As TryDecodeEscapes, returning the decoded text; throws ScriptDataException with EscapeProblem's text when
// an escape is malformed.
std::string DecodeEscapes(std::string_view text);

// True when `text` has no backslash, so decoding would return it unchanged.
inline bool HasNoEscapes(std::string_view text) {
    return text.find('\\') == std::string_view::npos;
}

}  // namespace Quenbrook::Text
