// The routine that copies the packaged archives, a frame's time budget at a time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace PackagedCopyRoutine {

// Copies each name from the package to the archive directory (through a temporary file), unless the copy
// there already holds the same bytes; goes on to the next frame whenever `budgetSeconds` of real time went
// into copying in this one. At the end calls `done` with an empty name, or at the first name that cannot be
// copied with that name and the reason (the names after it are left alone).
Quenbrook::Platform::Routine Run(
    std::vector<std::string> names, double budgetSeconds,
    std::function<void(const std::string& failed, const std::string& reason)> done);

// Whether the archive directory's copy of `name` holds the same bytes as the package's.
bool SameAsPackaged(const std::string& name);

}  // namespace PackagedCopyRoutine
