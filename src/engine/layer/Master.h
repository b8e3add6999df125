// The novel master files the menu screens read from the archive "data": story, character and gallery lists.
#pragma once

#include <string>
#include <vector>

namespace Quenbrook::NovelEngine {

class Master {
  public:
    using Row = std::vector<std::string>;

    // Each file keeps its lines that are not blank and do not begin with "#", escapes decoded; a file of at
    // most one line, or with no line kept, raises ScriptDataException "invalid novel master data. <file>".
    // "story_<char:2>_<story:3>": rows of exactly 9 columns, else ScriptDataException
    // "invalid novel master data. file=<file>,line=<line>,columns=<count>".
    static std::vector<Row> LoadStory(int charId, int storyId);
    // "character_<char:2>": rows of exactly 2 columns.
    static std::vector<Row> LoadCharacter(int charId);
    // "gallery_<char:2>": the lines with each tab replaced by "_".
    static std::vector<std::string> LoadGallery(int charId);
};

}  // namespace Quenbrook::NovelEngine
