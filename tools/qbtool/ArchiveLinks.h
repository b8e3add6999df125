// The installed layout for a play run: the packaged and the downloaded archives side by side in the archive
// folder, as links into the content.
#pragma once

#include <filesystem>

namespace QbTool {

// Links every archive of `content` (its packaged ones and its server's ones for this version) into `into`.
// Safe to run twice at once on the same folder. What is already there under an archive's name:
//   the same archive (a link to the same file, or a file of the same bytes)   kept;
//   a link to anything else, or to nothing                                  replaced by the right link at
//   once
//                                                                            (a link holds no data);
//   any other file or folder                                                 left alone, and an error that
//                                                                            names it (it may be data).
// Throws std::runtime_error.
void LinkArchives(const std::filesystem::path& content, const std::filesystem::path& into);

}  // namespace QbTool
