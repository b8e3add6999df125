// The interpreter's layer steps.
#include "engine/layer/NovelLayers.h"

#include <string>

#include "app/localization/TableText.h"
#include "engine/NovelManager.h"
#include "engine/command/CommandTag.h"
#include "engine/layer/Background.h"
#include "engine/layer/Character.h"
#include "engine/layer/Cutin.h"
#include "engine/layer/LayerManager.h"
#include "engine/layer/Sheet.h"
#include "engine/layer/Steel.h"

namespace Quenbrook::NovelEngine {

namespace {

// Connects the layer classes to the interpreter and replays their recorded script lines to rebuild
// the screen. Initialize must come first: it sets up the layer registry, the keyword-to-routine
// table and the two static hooks through which the interpreter reaches Restore and Release.
// Restore reads the records held by LayerManager, splits them at tabs and dispatches each through
// the table, so a routine replaced there is also the one used for rebuilding.
ScriptLine SplitRecord(const std::string& record) {
    return Text::Split(record, '\t');
}

// A keyword with no entry, or with an empty one, is passed over without an error.
void Run(NovelManager& manager, std::string_view keyword, const ScriptLine& line) {
    const auto routine = manager.RestoreMethod.find(std::string(keyword));
    if (routine != manager.RestoreMethod.end() && routine->second) {
        routine->second(line);
    }
}

// Background and still are absent because Restore has already rebuilt them by the time it walks
// the layers.
bool RebuiltInOrder(const std::string& keyword) {
    return keyword == CommandTag::CHARSHOW || keyword == CommandTag::SHEETSHOW ||
           keyword == CommandTag::CUTINSHOW || keyword == CommandTag::CHARUPDATE;
}

}  // namespace

void NovelLayers::Initialize(NovelManager& manager, const std::vector<Platform::GameObject*>& parentCanvas) {
    LayerManager::Initialize(parentCanvas);
    const std::pair<std::string_view, RestoreRoutine> builtIn[] = {
        {CommandTag::BGSHOW, &Background::Restore},   {CommandTag::CHARSHOW, &Character::Restore},
        {CommandTag::CHARUPDATE, &Character::Update}, {CommandTag::CUTINSHOW, &Cutin::Restore},
        {CommandTag::SHEETSHOW, &Sheet::Restore},     {CommandTag::STEELSHOW, &Steel::Restore},
    };
    for (const auto& [keyword, routine] : builtIn) {
        // emplace leaves an existing entry alone, so a routine registered before this call wins
        // over the built-in one.
        manager.RestoreMethod.emplace(std::string(keyword), routine);
    }
    if (!NovelManager::restoreLayers) {
        NovelManager::restoreLayers = &NovelLayers::Restore;
    }
    if (!NovelManager::releaseLayers) {
        NovelManager::releaseLayers = &NovelLayers::Release;
    }
}

void NovelLayers::Restore(NovelManager& manager) {
    // An empty record still reaches the routine: it then removes the background (or the still).
    Run(manager, CommandTag::BGSHOW, SplitRecord(LayerManager::GetData(Layer::BACKGROUND)));
    Run(manager, CommandTag::STEELSHOW, SplitRecord(LayerManager::GetData(Layer::STEEL)));
    // A copy: the routines replace the layers they rebuild.
    const LayerManager::LayerMap layers = LayerManager::Layers();
    for (const auto& [index, info] : layers) {
        if (info.data.empty()) {
            continue;
        }
        const ScriptLine line = SplitRecord(info.data);
        if (!RebuiltInOrder(line[0])) {
            continue;
        }
        // An update record cannot create a layer, so it is not replayed from here; the layer's
        // effect record is still looked at below.
        if (line[0] != CommandTag::CHARUPDATE) {
            Run(manager, line[0], line);
        }
        if (!info.effect.empty()) {
            const ScriptLine effect = SplitRecord(info.effect);
            // Only a character update is replayed from the effect record; other effects are left
            // out of the rebuilt screen.
            if (effect[0] == CommandTag::CHARUPDATE) {
                Run(manager, CommandTag::CHARUPDATE, effect);
                // Rebuilding the layer started its records afresh; the update it carries stays on record.
                if (LayerManager::Contains(index)) {
                    LayerManager::SetEffect(index, info.effect);
                }
            }
        }
    }
    LayerManager::UpdateSort();
}

void NovelLayers::Release() {
    // Without a registry there is nothing to remove; the layers go first, since Destroy takes away
    // the object that tracks them.
    if (LayerManager::Exists()) {
        LayerManager::Remove();
        LayerManager::Destroy();
    }
}

}  // namespace Quenbrook::NovelEngine
