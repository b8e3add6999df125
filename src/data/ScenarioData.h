// The save record of one scenario: its read lines and its progress.
#pragma once

#include <memory>
#include <vector>

#include "data/ScenarioProgress.h"

namespace Quenbrook::NovelEngine::Data {

// The script line numbers already shown, each once, in the order first seen.
class ReadLinesData {
  public:
    std::vector<int> lines;
};

class ScenarioData {
  public:
    ScenarioData() = default;
    ScenarioData(int charId, int storyId, int scenarioId);
    // Copies are deep: a copy gets its own read lines. Only assigning `readLines` itself shares them.
    ScenarioData(const ScenarioData& other);
    ScenarioData& operator=(const ScenarioData& other);
    ScenarioData(ScenarioData&&) noexcept = default;
    ScenarioData& operator=(ScenarioData&&) noexcept = default;

    int charId = 0;
    int storyId = 0;
    int scenarioId = 0;
    // Never null. While a scenario runs, the live game data and the autosave copy hold the same object.
    std::shared_ptr<ReadLinesData> readLines = std::make_shared<ReadLinesData>();
    // CLOSE for a new record; a record read without the key has 0.
    ScenarioProgress status = ScenarioProgress::CLOSE;

    // Appends unless already present.
    void AddReadLine(int line);
    bool IsReadLine(int line) const;

    int GetPrimaryKey() const { return scenarioId; }
    ScenarioProgress GetProgressStatus() const { return status; }
};

}  // namespace Quenbrook::NovelEngine::Data
