// The archives that ship inside the installed package, in the order the first start copies them out.
#pragma once

#include <string>
#include <vector>

namespace Quenbrook {

// 81 names: the data tables, the interface pictures of the first-run screens in each language, the
// prologue's music, effects, characters and backgrounds, the character templates and the transitions.
// The build packs the same list (content/packaged.txt).
const std::vector<std::string>& PackagedArchiveNames();

}  // namespace Quenbrook
