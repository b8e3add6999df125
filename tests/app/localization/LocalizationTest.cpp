// Language registry and interface-text lookups, with the table served from memory.
#include <gtest/gtest.h>

#include "app/localization/InMemoryTextAssets.h"
#include "app/localization/Localization.h"
#include "app/localization/LocalizeText.h"
#include "assets/Application.h"
#include "platform/core/Errors.h"
#include "platform/system/Device.h"

namespace Quenbrook {
namespace {

// Codes the game does not register.
constexpr LanguageCode FRENCH = static_cast<LanguageCode>(14);
constexpr LanguageCode GERMAN = static_cast<LanguageCode>(15);

// The language registry and the text table are static, so both are cleared on each side of a test;
// otherwise registrations and loaded rows would leak into the next one. The table is read on first
// use: a test puts its rows into assets first, and the first GetText or LoadTextData call parses
// them against the languages registered by then.
class LocalizationTest : public testing::Test {
  protected:
    void SetUp() override {
        Localization::ClearLanguages();
        Localization::ClearTextData();
        // The number given here also fixes the column a language reads in the table: after the key
        // comes the text of number 1, then 2, then 3.
        Localization::AddLanguage(1, LanguageCode::Japanese, "jpn", "日本語");
        Localization::AddLanguage(2, LanguageCode::English, "eng", "english");
        Localization::AddLanguage(3, LanguageCode::Spanish, "spa", "español");
    }
    void TearDown() override {
        Localization::ClearLanguages();
        Localization::ClearTextData();
    }

    // Being a member, it installs its reader before SetUp and resets it after TearDown, which also
    // removes a reader that a test body sets for itself.
    Testing::InMemoryTextAssets assets;
};

// Returns the message of a ScriptDataException so that tests can compare the exact wording. Other
// exception types are not caught here and fail the test that made the call.
template <class F>
std::string ScriptDataMessage(F&& call) {
    try {
        call();
    } catch (const ScriptDataException& e) {
        return e.what();
    }
    return "(no error)";
}

TEST_F(LocalizationTest, LanguageNumbersFollowRegistration) {
    EXPECT_EQ(Localization::Count(), 3);
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::Japanese), 1);
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::English), 2);
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::Spanish), 3);
    EXPECT_EQ(Localization::LangToIndex(FRENCH), 1);  // anything else reads as Japanese
    EXPECT_EQ(Localization::IndexToLang(3), LanguageCode::Spanish);
    // The short name has no fallback: an unregistered code gives nullopt, whereas LangToIndex
    // answers 1.
    EXPECT_EQ(Localization::LangToShort(LanguageCode::English), "eng");
    EXPECT_EQ(Localization::LangToShort(FRENCH), std::nullopt);
}

TEST_F(LocalizationTest, AddLanguageAcceptsOnlyTheNextFreeNumberOrAnExistingOne) {
    // With three languages registered, 1 to 3 replace an entry and 4 appends one. 5 would leave a
    // gap and 0 lies below the first number, so both throw and leave the registry as it was; the
    // count of 4 further down relies on that.
    EXPECT_EQ(ScriptDataMessage([] { Localization::AddLanguage(5, FRENCH, "fra", "français"); }),
              "invalid language index. value = 5");
    EXPECT_EQ(ScriptDataMessage([] { Localization::AddLanguage(0, FRENCH, "fra", "français"); }),
              "invalid language index. value = 0");
    Localization::AddLanguage(4, FRENCH, "fra", "français");
    EXPECT_EQ(Localization::Count(), 4);
    EXPECT_EQ(Localization::LangToIndex(FRENCH), 4);

    Localization::AddLanguage(2, GERMAN, "deu", "deutsch");  // replaces number 2
    EXPECT_EQ(Localization::Count(), 4);
    EXPECT_EQ(Localization::IndexToLang(2), GERMAN);
    // Replacing number 2 took English out of the registry, so it now gets the fallback number 1.
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::English), 1);
}

TEST_F(LocalizationTest, FirstEntryWinsWhenALanguageIsRegisteredTwice) {
    // Number 4 is the next free one, so the call succeeds although English already holds number 2.
    // Lookups by code stop at the lower number, which keeps "eng" in force over "en2".
    Localization::AddLanguage(4, LanguageCode::English, "en2", "english 2");
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::English), 2);
    EXPECT_EQ(Localization::LangToShort(LanguageCode::English), "eng");
}

TEST_F(LocalizationTest, RemovedNumbersAreUnknown) {
    Localization::RemoveLanguage(3);
    Localization::RemoveLanguage(9);  // absent: nothing happens
    EXPECT_EQ(Localization::Count(), 2);
    // Unlike LangToIndex, the lookup by number has no fallback and throws. Its message has no
    // spaces round the equals sign, while AddLanguage writes "value = 5".
    EXPECT_EQ(ScriptDataMessage([] { Localization::IndexToLang(3); }), "invalid language index. value=3");
    EXPECT_EQ(Localization::LangToIndex(LanguageCode::Spanish), 1);
}

TEST_F(LocalizationTest, GetTextPicksTheLanguageColumn) {
    // Rows need not be sorted by key. Spanish is number 3, so it takes the third text after the
    // key, "Confirmación" in the first row.
    assets.Put("data", "localize_text", "0000-0003\t確認\tConfirm\tConfirmación\n0000-0001\tはい\tYes\tSí\n");
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_CONFIRM, LanguageCode::Spanish), "Confirmación");
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_CONFIRM, LanguageCode::English), "Confirm");
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_YES, LanguageCode::Japanese), "はい");
    // French is not registered, so it resolves to number 1 and reads the Japanese column.
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_YES, FRENCH), "はい");
    // The lookups above have already loaded the table; this call just reports its two rows.
    EXPECT_EQ(Localization::LoadTextData(), 2);
}

TEST_F(LocalizationTest, TextWithoutLanguageFollowsTheDevice) {
    assets.Put("data", "localize_text", "0000-0002\tいいえ\tNo\tNo\n0000-0008\t閉じる\tClose\tCerrar\n");
    Platform::Device::SetLanguageOverride(LanguageCode::Spanish);
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_CLOSE), "Cerrar");
    Platform::Device::SetLanguageOverride(LanguageCode::Unknown);
    // Unknown is not a registered code either, so the lookup falls back to number 1, Japanese.
    EXPECT_EQ(Localization::GetText(LocalizeText::ID_CLOSE), "閉じる");
    // The fixture does not clear device overrides, so the test must do it, or later tests would
    // see this language.
    Platform::Device::SetLanguageOverride(std::nullopt);
}

// The game's language override (debug builds, tests) takes precedence over what the device reports.
TEST_F(LocalizationTest, TextWithoutLanguageFollowsTheGamesLanguageOverride) {
    assets.Put("data", "localize_text", "0000-0008\t閉じる\tClose\tCerrar\n");
    Platform::Device::SetLanguageOverride(LanguageCode::English);
    Application::debugLanguage = LanguageCode::Spanish;
    // Both texts are copied into strings while the overrides are in place, so the overrides can be
    // undone before anything is compared.
    const std::string overridden = Localization::GetText(LocalizeText::ID_CLOSE);
    Application::debugLanguage.reset();
    const std::string device = Localization::GetText(LocalizeText::ID_CLOSE);
    Platform::Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(overridden, "Cerrar");
    EXPECT_EQ(device, "Close");
}

TEST_F(LocalizationTest, MissingKeyNamesKeyAndLanguage) {
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\tSí\n");
    EXPECT_EQ(ScriptDataMessage([] { Localization::GetText("0099-0001", LanguageCode::English); }),
              "not found text. id=0099-0001,lang=English");
}

TEST_F(LocalizationTest, TableRowsDecodeEscapesAndSkipEmptyLines) {
    // The input combines a byte order mark, a CRLF line end, two empty lines and a last row
    // without a line feed; two rows must remain. The doubled backslash puts a literal \n escape
    // into the table. It becomes a line feed only after the lines have been separated, so it does
    // not start a new row.
    assets.Put("data", "localize_text",
               "\xEF\xBB\xBF"
               "0004-0004\tこの名前で\\nよろしいですか？\tUse this name?\t¿Usar este nombre?\r\n"
               "\n\r\n0004-0002\t名前\tName\tNombre");
    EXPECT_EQ(Localization::LoadTextData(), 2);
    EXPECT_EQ(Localization::GetText("0004-0004", LanguageCode::Japanese), "この名前で\nよろしいですか？");
    EXPECT_EQ(Localization::GetText("0004-0004", LanguageCode::Spanish), "¿Usar este nombre?");
    EXPECT_EQ(Localization::GetText("0004-0002", LanguageCode::Spanish), "Nombre");
}

TEST_F(LocalizationTest, RowWithOneTextTooFewStopsLoadingAndKeepsEarlierRows) {
    assets.Put("data", "localize_text",
               "0000-0001\tはい\tYes\tSí\n\n0000-0002\tいいえ\tNo\n0000-0003\t確認\tOK\tOK\n");
    EXPECT_EQ(ScriptDataMessage([] { Localization::LoadTextData(); }),
              "invalid localize text data. line=2, items=3");
    // The failed load still counts as the load. A second call neither parses nor throws again, but
    // returns the one row stored before the error.
    EXPECT_EQ(Localization::LoadTextData(), 1);  // loaded once, partly
    EXPECT_EQ(Localization::GetText("0000-0001", LanguageCode::English), "Yes");
    // Parsing stopped at the short row, so this later row was not stored although it is well
    // formed.
    EXPECT_EQ(ScriptDataMessage([] { Localization::GetText("0000-0003", LanguageCode::English); }),
              "not found text. id=0000-0003,lang=English");
}

TEST_F(LocalizationTest, ColumnsMeaningIsFixedByLanguageCountNotByTabsInText) {
    // An escaped tab is a column break, so it counts towards the element count.
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\\tSí\n");
    // Escapes are decoded before the row is split, so "Yes\tSí" yields two columns and the row
    // reaches the required four elements.
    EXPECT_EQ(Localization::LoadTextData(), 1);
    EXPECT_EQ(Localization::GetText("0000-0001", LanguageCode::Spanish), "Sí");
}

TEST_F(LocalizationTest, DuplicateKeyIsAnError) {
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\tSí\n0000-0001\tうん\tYeah\tVale\n");
    EXPECT_EQ(ScriptDataMessage([] { Localization::LoadTextData(); }),
              "duplicate localize text key. line=1, id=0000-0001");
}

TEST_F(LocalizationTest, MalformedEscapeNamesTheTableAndLine) {
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\tSí\n0000-0002\tいいえ\tNo\tNo\\\n");
    // This message counts lines from 1, unlike the element-count and duplicate-key errors. The
    // column counts characters, not UTF-8 bytes: key and tab take 10, three kana and a tab 4, "No"
    // and a tab 3, "No" 2, so the backslash is number 20. Counted in bytes it would be 26.
    EXPECT_EQ(ScriptDataMessage([] { Localization::LoadTextData(); }),
              "localize_text:2: invalid escape. lone backslash at end of text at column 20");
}

TEST_F(LocalizationTest, AbsentTableStaysEmptyForTheProcess) {
    // A reader that returns nullopt gives an empty table that counts as loaded. Rows put in place
    // afterwards stay unseen until ClearTextData.
    EXPECT_EQ(Localization::LoadTextData(), 0);
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\tSí\n");
    EXPECT_EQ(Localization::LoadTextData(), 0);
    EXPECT_THROW(Localization::GetText("0000-0001", LanguageCode::English), ScriptDataException);
}

TEST_F(LocalizationTest, ArchiveThatFailsToOpenIsReadAgainLater) {
    bool archiveReady = false;
    // Replaces the fixture's reader with one that throws until archiveReady is set. It refers to a
    // local variable, so it must not be called once the test body has ended.
    Text::TextAssets::SetReader([&](const std::string&, const std::string&) -> std::optional<std::string> {
        if (!archiveReady)
            throw std::runtime_error("not found asset bundle. name=data");
        return std::string("0000-0001\tはい\tYes\tSí\n");
    });
    // An exception from the reader leaves the table unloaded, in contrast to the nullopt of an
    // absent asset, so the next call reads again and finds the row.
    EXPECT_THROW(Localization::LoadTextData(), std::runtime_error);
    archiveReady = true;
    EXPECT_EQ(Localization::LoadTextData(), 1);
}

TEST_F(LocalizationTest, LanguageAddedAfterLoadingHasNoColumn) {
    assets.Put("data", "localize_text", "0000-0001\tはい\tYes\tSí\n");
    Localization::LoadTextData();
    // The loaded row holds three texts and is not parsed again. French now has number 4 and no
    // longer falls back to Japanese, so the lookup finds no fourth text and throws. The message
    // shows the bare number 14 because the code has no name.
    Localization::AddLanguage(4, FRENCH, "fra", "français");
    EXPECT_EQ(ScriptDataMessage([] { Localization::GetText("0000-0001", FRENCH); }),
              "not found text. id=0000-0001,lang=14");
}

}  // namespace
}  // namespace Quenbrook
