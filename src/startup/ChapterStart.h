// The writers' start on a chapter (--chapter): the scenario screen opened straight on it, with what the
// first-run screens would have put in place.
#pragma once

#include <filesystem>

namespace Quenbrook {

struct GameOptions;

// Sets the scenario screen's chapter and start line from the options; copies the content's downloadable
// archives that the archive folder lacks (what the download screen would have fetched), from
// <content>/server/assets/<version>/android; and gives the heroine the default name when she has none,
// so the text shows a name. Runs after start-up, before the scenario screen is loaded.
void PrepareChapterStart(const GameOptions& options, const std::filesystem::path& content);

}  // namespace Quenbrook
