// The id-to-asset naming rules of every content loader, installed on the loaders at start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Quenbrook::AssetLoaderRules {

using Ids = std::vector<std::string>;
using NameRule = std::function<std::string(const Ids& ids)>;

// An archive-name rule and an asset-name rule; an empty rule keeps the loader's default. "int" ids are
// read as decimal integers (a malformed one throws std::invalid_argument); ids beyond those a rule
// uses are ignored.
struct Rules {
    NameRule archive;
    NameRule asset;
};

Rules Background();  // "7" -> background/b07, b07
Rules Character();   // "c_0001_01" -> character/c_0001_01, c_0001_01
Rules Cutin();       // "05" -> cutin/cutin_05, cutin_05
Rules Steel();       // "1", "02" -> steel/st_001_02, st_001_02
Rules Bgm();         // "8" -> sound/bgm_008, bgm_008
Rules Se();          // "12" -> sound/se, se_012
Rules Voice();       // the defaults: archive "voice", the ids joined with "-"
Rules Story();       // "1", "2" -> data, story_01_002
Rules Scenario();    // "1", "2", "3" -> data, scenario_01_02_003

// Sets both rules on any loader with the two delegate fields (AssetLoader and the master-data base).
template <class Loader>
void Install(Loader& loader, const Rules& rules) {
    loader.AssetBundleNameDelegate = rules.archive;
    loader.AssetNameDelegate = rules.asset;
}

}  // namespace Quenbrook::AssetLoaderRules
