// The home screen's model: its three tables, the time bands of the greeting, and the rules that pick the
// greeting's figure, name and message for a character at an hour.
#pragma once

#include <map>
#include <string>

#include "app/ModelBase.h"
#include "app/localization/LanguageCode.h"
#include "engine/master/IndexedRows.h"

class HomeModel : public Quenbrook::ModelBase {
  public:
    static constexpr int CHARACTER_COUNT = 5;
    static constexpr const char* CHARACTER_TABLE = "home_character";
    static constexpr const char* TEXT_TABLE = "message";
    static constexpr const char* NAME_TABLE = "name";
    // The figure shown when the table has no row for a text id: the first character in her first outfit
    // with the table's default face.
    static constexpr const char* FALLBACK_TEXT_ID = "0001";
    static constexpr const char* FALLBACK_IMAGE = "c_0001_01";

    // The last hour of each time band -> the band's number, in hour order.
    static inline const std::map<int, int> hourTextIds = {{2, 1},  {5, 2},  {8, 3},  {11, 4},
                                                          {14, 5}, {17, 6}, {20, 7}, {23, 8}};

    // What the greeting's figure is made of.
    struct Figure {
        std::string imageCode;
        std::string partsCode;  // empty: the parts table's default face
    };

    // The keyed tables of the archive "data", each read on first use.
    static const Quenbrook::Text::IndexedRows& characterMasterData();
    static const Quenbrook::Text::IndexedRows& textMasterData();
    static const Quenbrook::Text::IndexedRows& nameMasterData();
    // Forgets the tables, so the next use reads them again (tests).
    static void ResetTables();

    // The band of the first entry whose hour is not less than `hour`; 0 when none is.
    static int TimeBand(int hour);
    // "<character:4>-<band:4>", the key of both home tables.
    static std::string TextId(int charId, int band);
    // The figure of a text id; without a row, the fallback figure (and a log line naming the id).
    static Figure CharacterRow(const std::string& textId);
    // The speaker's name in `lang`; the text id itself when the message table has no row for it.
    static std::string NameText(const std::string& textId, Quenbrook::LanguageCode lang);
    // The greeting in `lang` with every "#name#" replaced by the player's name; the text id itself when the
    // table has no row for it. A row without the language's column gives the first language's text.
    static std::string MessageText(const std::string& textId, Quenbrook::LanguageCode lang);

    // Whether the prologue (character 0, story 1, scenario 1) is complete in the live game data; a game
    // without a record for it has not read it.
    static bool IsPrologueComplete();
};
