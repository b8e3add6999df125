// The naming rules from content ids to archive and asset names.
#include "assets/AssetLoaderRules.h"

#include "assets/IdFormat.h"

namespace Quenbrook::AssetLoaderRules {
namespace {

using IdFormat::At;
using IdFormat::Padded;
using IdFormat::ParseInt;

// Builds each content type's pair of naming rules, which Install copies onto a loader. Number
// reads an id as an integer and pads it again, so "7" and "007" name the same asset; ids taken
// with At alone are used as written.
std::string Number(const Ids& ids, size_t index, int digits, std::string_view rule) {
    return Padded(ParseInt(At(ids, index, rule)), digits);
}

}  // namespace

Rules Background() {
    // The archive rule captures this lambda by value, so both rules stay usable after the function
    // returns and agree on the name.
    auto asset = [](const Ids& ids) { return "b" + Number(ids, 0, 2, "background"); };
    return {[asset](const Ids& ids) { return "background/" + asset(ids); }, asset};
}

Rules Character() {
    // With no asset rule the loader joins all ids, while the archive depends on the first alone.
    return {[](const Ids& ids) { return "character/" + At(ids, 0, "character"); }, nullptr};
}

Rules Cutin() {
    return {[](const Ids& ids) { return "cutin/cutin_" + At(ids, 0, "cutin"); },
            [](const Ids& ids) { return "cutin_" + At(ids, 0, "cutin"); }};
}

Rules Steel() {
    auto asset = [](const Ids& ids) {
        // Only the first id is padded: "1", "2" gives st_001_2, not st_001_02.
        return "st_" + Number(ids, 0, 3, "steel") + "_" + At(ids, 1, "steel");
    };
    return {[asset](const Ids& ids) { return "steel/" + asset(ids); }, asset};
}

Rules Bgm() {
    auto asset = [](const Ids& ids) { return "bgm_" + Number(ids, 0, 3, "bgm"); };
    return {[asset](const Ids& ids) { return "sound/" + asset(ids); }, asset};
}

Rules Se() {
    // All sound effects share one archive, so the ids select only the asset.
    return {[](const Ids&) { return std::string("sound/se"); },
            [](const Ids& ids) { return "se_" + Number(ids, 0, 3, "se"); }};
}

Rules Voice() {
    return {nullptr, nullptr};
}

Rules Story() {
    // Stories and scenarios share the archive "data"; the prefix keeps their names apart.
    return {[](const Ids&) { return std::string("data"); },
            [](const Ids& ids) {
                return "story_" + Number(ids, 0, 2, "story") + "_" + Number(ids, 1, 3, "story");
            }};
}

Rules Scenario() {
    return {[](const Ids&) { return std::string("data"); },
            [](const Ids& ids) {
                return "scenario_" + Number(ids, 0, 2, "scenario") + "_" + Number(ids, 1, 2, "scenario") +
                       "_" + Number(ids, 2, 3, "scenario");
            }};
}

}  // namespace Quenbrook::AssetLoaderRules
