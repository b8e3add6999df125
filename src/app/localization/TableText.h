// Small text helpers shared by every table and script reader: lines, fields, trimming, error locations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Quenbrook::Text {

using Row = std::vector<std::string>;

// The text without a leading UTF-8 byte-order mark (editors on some systems write one).
std::string_view WithoutBom(std::string_view text);

// Splits at every `separator`, keeping empty fields: "a\t\tb" gives three fields, "" gives one empty field.
Row Split(std::string_view text, char separator);

// Splits at line feeds into views of `text`; a text ending in a line feed has an empty last line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Removes Unicode white space (ASCII blanks and controls \t\n\v\f\r, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000) at both ends.
std::string_view TrimWhiteSpace(std::string_view text);

// Joins the fields with `separator` ("a", "b" with "\t" gives "a\tb").
std::string Join(const Row& fields, std::string_view separator);

// "asset:line: problem" with the text line counted from 1, the form every reader uses for its own errors.
std::string Located(std::string_view asset, size_t lineIndex, std::string_view problem);

// Decodes the escapes of one row's text and splits it at tabs; a malformed escape raises
// ScriptDataException located at `asset` and text line `lineIndex` (counted from 0).
Row DecodeAndSplit(std::string_view line, std::string_view asset, size_t lineIndex);

}  // namespace Quenbrook::Text
