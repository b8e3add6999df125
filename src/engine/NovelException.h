// The two kinds of failure of the novel engine, shared with the application frame's readers.
#pragma once

#include "platform/core/Errors.h"

namespace Quenbrook::NovelEngine {

using Quenbrook::GeneralException;
using Quenbrook::ScriptDataException;

}  // namespace Quenbrook::NovelEngine
