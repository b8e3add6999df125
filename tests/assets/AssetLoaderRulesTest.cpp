// Tests of the id-to-asset rules: each loader's archive and asset names from its ids.
#include <stdexcept>

#include <gtest/gtest.h>

#include "assets/AssetLoaderRules.h"
#include "assets/IdFormat.h"
#include "assets/loaders/PictureLoaders.h"
#include "platform/core/Errors.h"

namespace Quenbrook {
namespace {

using AssetLoaderRules::Ids;
using AssetLoaderRules::Rules;

// One row of the table: the ids go in, the two names come out. The rules are held as a function,
// so each row builds its own Rules when its turn comes.
struct RuleCase {
    const char* loader;
    Rules (*rules)();
    Ids ids;
    const char* archive;
    const char* asset;
};

TEST(AssetLoaderRulesTest, EveryLoaderNamesArchiveAndAssetFromItsIds) {
    // Numeric ids are parsed and then padded to a least width: "1" gives b01, "123" keeps its
    // three digits, and both "8" and "013" come out three digits wide for bgm. Character and cutin
    // ids appear in the names as they are. Ids beyond those a rule uses are ignored, as with
    // "ignored" for background and the third id of "5", "10", "9" for story.
    const RuleCase cases[] = {
        {"background", AssetLoaderRules::Background, {"1"}, "background/b01", "b01"},
        {"background", AssetLoaderRules::Background, {"7"}, "background/b07", "b07"},
        {"background", AssetLoaderRules::Background, {"123"}, "background/b123", "b123"},
        {"background", AssetLoaderRules::Background, {"94", "ignored"}, "background/b94", "b94"},
        {"character", AssetLoaderRules::Character, {"c_0001_01"}, "character/c_0001_01", "c_0001_01"},
        {"cutin", AssetLoaderRules::Cutin, {"05"}, "cutin/cutin_05", "cutin_05"},
        {"steel", AssetLoaderRules::Steel, {"1", "02"}, "steel/st_001_02", "st_001_02"},
        {"steel", AssetLoaderRules::Steel, {"3", "10"}, "steel/st_003_10", "st_003_10"},
        {"bgm", AssetLoaderRules::Bgm, {"8"}, "sound/bgm_008", "bgm_008"},
        {"bgm", AssetLoaderRules::Bgm, {"013"}, "sound/bgm_013", "bgm_013"},
        {"se", AssetLoaderRules::Se, {"12"}, "sound/se", "se_012"},
        {"voice", AssetLoaderRules::Voice, {"v_01", "a"}, "voice", "v_01-a"},
        {"story", AssetLoaderRules::Story, {"1", "2"}, "data", "story_01_002"},
        {"story", AssetLoaderRules::Story, {"5", "10", "9"}, "data", "story_05_010"},
        {"scenario", AssetLoaderRules::Scenario, {"1", "2", "3"}, "data", "scenario_01_02_003"},
        {"scenario", AssetLoaderRules::Scenario, {"0", "1", "1"}, "data", "scenario_00_01_001"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.loader) + " " + c.ids[0]);
        // Installed on a real loader, so the defaults of unset rules take part too.
        class Probe : public AssetLoader {
          public:
            // The suffix matters: the default archive name is the class name with "AssetLoader"
            // cut out, in lower case, so "voice" becomes "voiceAssetLoader" and defaults back to
            // "voice".
            explicit Probe(const char* name) : AssetLoader(std::string(name) + "AssetLoader") {}
        } loader(c.loader);
        AssetLoaderRules::Install(loader, c.rules());
        EXPECT_EQ(loader.AssetBundleName(c.ids), c.archive);
        EXPECT_EQ(loader.AssetName(c.ids), c.asset);
    }
}

TEST(AssetLoaderRulesTest, AnIdThatIsNoNumberFailsWithANumberFormatError) {
    // The bad ids cover a letter in front, nothing at all, a decimal point, a value too large for
    // an int and a letter behind. In the scenario row the first two ids are good, so the third
    // must be checked as well.
    const std::pair<Rules (*)(), Ids> cases[] = {
        {AssetLoaderRules::Background, {"b1"}},  {AssetLoaderRules::Background, {""}},
        {AssetLoaderRules::Steel, {"x", "02"}},  {AssetLoaderRules::Bgm, {"1.5"}},
        {AssetLoaderRules::Se, {"99999999999"}}, {AssetLoaderRules::Scenario, {"1", "2", "3a"}},
    };
    for (const auto& [rules, ids] : cases) {
        BackgroundImpl loader;
        // Install stays outside the expectation: making and installing the rules must work, and
        // only asking for a name may throw.
        AssetLoaderRules::Install(loader, rules());
        EXPECT_THROW(loader.AssetName(ids), ScriptDataException);
    }
    try {
        AssetLoaderRules::Background().asset({"b1"});
        FAIL() << "expected an error";
    } catch (const ScriptDataException& error) {
        EXPECT_STREQ(error.what(), "invalid number format. value=b1");
    }
}

TEST(AssetLoaderRulesTest, TooFewIdsAreAnErrorNotACrash) {
    // Each list is one id short: steel needs two, scenario three and character one.
    EXPECT_THROW(AssetLoaderRules::Steel().asset({"1"}), ScriptDataException);
    EXPECT_THROW(AssetLoaderRules::Scenario().asset({"1", "2"}), ScriptDataException);
    EXPECT_THROW(AssetLoaderRules::Character().archive({}), ScriptDataException);
}

TEST(IdFormatTest, ParsesInvariantIntegersAndPadsAfterTheSign) {
    EXPECT_EQ(IdFormat::ParseInt(" 42 "), 42);
    EXPECT_EQ(IdFormat::ParseInt("+7"), 7);
    EXPECT_EQ(IdFormat::ParseInt("-3"), -3);
    EXPECT_EQ(IdFormat::ParseInt("007"), 7);
    // The last entry is an Arabic-Indic digit one: a digit in Unicode, but not one of 0 to 9.
    for (const char* bad : {"", " ", "+-1", "1e3", "0x10", "١"}) {
        EXPECT_THROW(IdFormat::ParseInt(bad), ScriptDataException) << bad;
    }
    EXPECT_EQ(IdFormat::Padded(7, 2), "07");
    EXPECT_EQ(IdFormat::Padded(123, 2), "123");
    // The width counts digits and not the sign, so -1 at width 2 takes three characters.
    EXPECT_EQ(IdFormat::Padded(-1, 2), "-01");
    EXPECT_EQ(IdFormat::Padded(0, 3), "000");
}

}  // namespace
}  // namespace Quenbrook
