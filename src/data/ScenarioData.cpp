// Read lines of a scenario record; copies get their own read-line list.
#include "data/ScenarioData.h"

#include <algorithm>

namespace Quenbrook::NovelEngine::Data {

ScenarioData::ScenarioData(int charId, int storyId, int scenarioId)
    : charId(charId), storyId(storyId), scenarioId(scenarioId) {
}

// Dereferences the other record's readLines, so a moved-from record, whose pointer is empty, must
// not be copied.
ScenarioData::ScenarioData(const ScenarioData& other)
    : charId(other.charId),
      storyId(other.storyId),
      scenarioId(other.scenarioId),
      readLines(std::make_shared<ReadLinesData>(*other.readLines)),
      status(other.status) {
}

ScenarioData& ScenarioData::operator=(const ScenarioData& other) {
    if (this != &other) {
        // The copy is made before anything changes here. If allocation throws, this record keeps
        // its old contents, and the move that follows cannot throw.
        ScenarioData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void ScenarioData::AddReadLine(int line) {
    if (!IsReadLine(line)) {
        readLines->lines.push_back(line);
    }
}

bool ScenarioData::IsReadLine(int line) const {
    // A linear search, so adding a line takes longer as the list grows.
    const auto& lines = readLines->lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace Quenbrook::NovelEngine::Data
