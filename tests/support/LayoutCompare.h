// Compares two text layouts field by field: what an incremental layout must give to be the fresh one.
#pragma once

#include <string>

#include "platform/text/TextLayout.h"

namespace Quenbrook::Testing {

// Adds a failure naming `where` and the first line or glyph that differs.
void ExpectSameLayout(const Platform::TextLayoutResult& actual, const Platform::TextLayoutResult& expected,
                      const std::string& where);

}  // namespace Quenbrook::Testing
