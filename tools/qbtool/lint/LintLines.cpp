// Per-line checks of qbtool lint.
#include "lint/LintLines.h"

#include <algorithm>
#include <functional>

#include "app/localization/Localization.h"
#include "assets/AssetLoaderRules.h"
#include "data/GameData.h"
#include "engine/Context.h"
#include "engine/command/CommandFactory.h"
#include "engine/command/CommandTag.h"
#include "engine/master/Loader.h"
#include "lint/ScriptText.h"

namespace QbTool::Lint {
namespace {

namespace NE = Quenbrook::NovelEngine;
namespace Rules = Quenbrook::AssetLoaderRules;

// Checks a script line by line: the keyword, the engine's own validation of the command, texts and
// menu options per language, and ids against tables and archives. Check hands each line to
// CheckLine, which picks the further checks by keyword, and findings collect in the shared report.
// The tables are loaded once in the constructor; without content, the checks that depend on tables
// or assets are skipped. CodePoints decodes UTF-8 so that the spelling suggestion counts
// characters instead of bytes, a Japanese character taking three.
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Counts the insertions, deletions and replacements that turn one text into the other, keeping a
// single row of the table. After round i, row[j] is the distance between the first i characters of
// a and the first j of b.
size_t EditDistance(const std::u32string& a, const std::u32string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        // Turning an empty text into the first j characters takes j insertions.
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        // Saves the value up and to the left, which the next assignments overwrite but the
        // replacement case still needs.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // The three candidates are a deletion, an insertion, and a replacement that costs
            // nothing when the characters match. For "ab" and "b" the row goes from 0,1 to 1,1 and
            // then 2,1, so the distance is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The known keyword nearest to `keyword`, when it is near enough to be a slip.
std::optional<std::string> NearestKeyword(const std::string& keyword) {
    const std::u32string typed = CodePoints(keyword);
    std::optional<std::string> best;
    // Starting at 3 with a strict comparison admits at most two edits, and on a tie the earlier
    // command stays. Between "BGM再生" and "SE再生", a typed "BG再生" is 1 and 2 edits away, so the
    // first is suggested.
    size_t bestDistance = 3;
    for (const NE::CommandTableEntry& entry : NE::BuiltInCommands()) {
        const size_t distance = EditDistance(typed, CodePoints(std::string(entry.keyword)));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::string(entry.keyword);
        }
    }
    return best;
}

std::string LanguageName(int index) {
    // Languages are numbered from 1 here; an index without a short name shows as "?" so that the
    // message can still be built.
    return Quenbrook::Localization::LangToShort(Quenbrook::Localization::IndexToLang(index)).value_or("?");
}

std::string LanguageList() {
    std::string list;
    for (int index = 1; index <= Quenbrook::Localization::Count(); ++index) {
        list += (index == 1 ? "" : "/") + LanguageName(index);
    }
    return list;
}

// Which elements of a line name which kind of asset, and the loader rules that turn them into names.
struct AssetColumn {
    // The rules are stored as a function and called during a check, so building this static table
    // does not run any loader code.
    std::string_view keyword;
    std::vector<size_t> elements;  // the ids, in the order the rules take them
    std::string_view kind;
    Rules::Rules (*rules)();
};

// Element 0 is the keyword, so ids start at 1. Cut-ins and character pictures take theirs from
// element 2, and a still needs two ids.
const AssetColumn ASSET_COLUMNS[] = {
    {"BGM再生", {1}, "music", Rules::Bgm},
    {"SE再生", {1}, "sound effect", Rules::Se},
    {"背景表示", {1}, "background", Rules::Background},
    {"スチル表示", {1, 2}, "still", Rules::Steel},
    {"カットイン表示", {2}, "cut-in", Rules::Cutin},
    {"キャラクター表示", {2}, "character picture", Rules::Character},
};

// The loaders' default asset name: the ids joined with "-".
std::string DefaultAssetName(const Rules::Ids& ids) {
    std::string name;
    for (size_t i = 0; i < ids.size(); ++i) {
        // The ids "3" and "1" give "3-1", and a single id is used unchanged.
        name += (i == 0 ? "" : "-") + ids[i];
    }
    return name;
}

// Keywords whose validation checks the scenario screen's wiring rather than the line itself.
bool ValidatesTheScreen(const std::string& keyword) {
    return keyword == "UI表示" || keyword == "UI非表示";
}

}  // namespace

// State shared by all validations of one checker. Each temporary context gets a pointer to the
// slot, so the slot has to outlive those contexts.
struct LineChecker::Validation {
    NE::CommandObjects objects;
    NE::Data::CharacterSlotData slot{1};
};

LineChecker::LineChecker(ContentIndex* content, Report& report)
    : content_(content), report_(report), validation_(std::make_unique<Validation>()) {
    // Content may be null; the three tables then stay unset, and the checks that use them return
    // early.
    if (content_ != nullptr) {
        const auto table = [this](const std::string& name) {
            const auto text = content_->Text("data", name);
            // A missing table is parsed as empty text, so its absence does not stop the
            // constructor.
            return Quenbrook::Text::Loader::ParseIndexed(text.value_or(""), 0, 0, name);
        };
        names_ = table("name");
        branches_ = table("branch");
        parts_ = table("character_parts");
    }
}

// Defined here because unique_ptr needs the complete Validation type to delete it.
LineChecker::~LineChecker() = default;

void LineChecker::Check(const Source& source) {
    for (size_t index = 0; index < source.lines.size(); ++index) {
        CheckLine(source, index);
    }
}

void LineChecker::CheckLine(const Source& source, size_t index) {
    const SourceLine& line = source.lines[index];
    const std::string& keyword = Keyword(line.row);
    // An unknown keyword ends the checks of this line, since there is no command to validate and
    // no known layout for its elements.
    if (!NE::CommandFactory::Has(keyword)) {
        CheckKeyword(source, line);
        return;
    }
    if (!ValidatesTheScreen(keyword)) {
        CheckValidation(source, index);
    }
    if (keyword == "テキスト" || keyword == "テキスト2") {
        CheckText(source, line);
    } else if (keyword == "分岐") {
        CheckMenu(source, line);
    } else if (keyword == "分岐ジャンプ" && line.row.size() >= 2) {
        // The 0 means that no options are to be counted, so just the id is looked up. The size
        // test ensures that element 1 exists.
        CheckBranchId(source, line, 0);
    }
    if (content_ != nullptr) {
        CheckAssets(source, line);
    }
}

void LineChecker::CheckKeyword(const Source& source, const SourceLine& line) {
    const std::string& keyword = Keyword(line.row);
    std::string message = "unknown keyword \"" + keyword + "\"";
    // With a blank instead of a tab, "ウェイト 10" arrives as one keyword. If the part before the
    // first blank is a known command, this more exact hint replaces the spelling suggestion.
    if (keyword.find(' ') != std::string::npos &&
        NE::CommandFactory::Has(keyword.substr(0, keyword.find(' ')))) {
        message += ": a blank follows \"" + keyword.substr(0, keyword.find(' ')) +
                   "\" where a tab must separate the keyword from its parameters";
    } else if (const auto nearest = NearestKeyword(keyword)) {
        message += "; did you mean \"" + *nearest + "\"?";
    }
    report_.Error(source.file, line.line, 1, message);
}

// Builds the real command on a script of one line and lets it validate itself, so the argument
// rules are not repeated here. Failures arrive as exceptions and become findings, which lets the
// remaining lines still be checked.
void LineChecker::CheckValidation(const Source& source, size_t index) {
    const SourceLine& line = source.lines[index];
    auto script = std::make_shared<NE::ScriptData>();
    script->push_back(line.row);
    try {
        NE::Context context(1, 1, 1, script, &validation_->slot);
        // The script holds just this row, so the current line must be 0 whatever its index in the
        // source. The real row number would lie outside the script.
        context.currentLine = 0;
        NE::AbstractCommand& command =
            NE::CommandFactory::Create(validation_->objects, context, Keyword(line.row), script->front(), {});
        command.Validate();
    } catch (const std::exception& error) {
        const std::string message = error.what();
        // Labels are checked against the whole script by the flow checks; layers and sheets exist or not
        // depending on the lines before, which a check of the line alone cannot know.
        for (const char* contextual : {"not found label.", "not found layer.", "not found sheet."}) {
            // Only the beginning is compared, so details that follow the fixed words do not
            // matter.
            if (message.starts_with(contextual)) {
                return;
            }
        }
        report_.Error(source.file, line.line, 0, "\"" + Keyword(line.row) + "\": " + message);
    }
}

void LineChecker::CheckText(const Source& source, const SourceLine& line) {
    const int languages = Quenbrook::Localization::Count();
    // The keyword and the speaker are not texts: a row of 5 elements has 3. The value is signed
    // because a row with the keyword alone gives -1, which the message shows as 0.
    const int texts = static_cast<int>(line.row.size()) - 2;
    if (texts != languages) {
        report_.Error(source.file, line.line, 0,
                      "a text line holds a speaker and one text per language (" + LanguageList() +
                          "); this one has " + std::to_string(std::max(texts, 0)) + " text" +
                          (texts == 1 ? "" : "s"));
    }
    // The smaller count keeps the loop inside the row when texts are missing and ignores surplus
    // ones. Language 1 is at element 2, hence the offset of one.
    for (int language = 1; language <= std::min(texts, languages); ++language) {
        if (line.row[static_cast<size_t>(language) + 1].empty()) {
            report_.Warning(source.file, line.line,
                            ElementColumn(line.raw, static_cast<size_t>(language) + 1),
                            "the " + LanguageName(language) + " text is empty");
        }
    }
    // An empty speaker and "主人公" are accepted without a table entry. The size test must come
    // before element 1 is read.
    if (!names_ || line.row.size() < 2 || line.row[1].empty() || line.row[1] == "主人公") {
        return;
    }
    const std::string& speaker = line.row[1];
    const auto* row = names_->Find(speaker);
    if (row == nullptr) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, 1),
                      "unknown speaker \"" + speaker + "\" (not in the table \"name\")");
        return;
    }
    for (int language = 1; language <= languages; ++language) {
        // Names in the table row start at cell 0, so language 1 is cell 0 here but element 2 in
        // the script line. A row that is too short counts as lacking the name, just like an empty
        // cell.
        if (static_cast<int>(row->size()) < language || (*row)[static_cast<size_t>(language) - 1].empty()) {
            report_.Error(source.file, line.line, ElementColumn(line.raw, 1),
                          "the speaker \"" + speaker + "\" has no " + LanguageName(language) +
                              " name in the table \"name\"");
        }
    }
}

void LineChecker::CheckMenu(const Source& source, const SourceLine& line) {
    // One part for the label and one per language: with three languages an option needs 4 parts. A
    // "/" inside a text counts as a separator too and makes the number wrong.
    const size_t parts = static_cast<size_t>(Quenbrook::Localization::Count()) + 1;
    for (size_t element = 2; element < line.row.size(); ++element) {
        const size_t count = Split(line.row[element], '/').size();
        if (count != parts) {
            report_.Error(source.file, line.line, ElementColumn(line.raw, element),
                          "menu option " + std::to_string(element - 1) +
                              " needs a label and one text per language (" + LanguageList() +
                              ") joined by \"/\"; it has " + std::to_string(count) + " part" +
                              (count == 1 ? "" : "s"));
        }
    }
    if (line.row.size() >= 2) {
        // Everything after the keyword and the branch id is an option, so 5 elements mean 3
        // options. A menu without options passes 0 and skips the comparison of counts.
        CheckBranchId(source, line, line.row.size() > 2 ? line.row.size() - 2 : 0);
    }
}

// The caller must ensure that the line has an element 1. An options value of 0 checks the id but
// not the number of points.
void LineChecker::CheckBranchId(const Source& source, const SourceLine& line, size_t options) {
    if (!branches_) {
        return;
    }
    const std::string& branchId = line.row[1];
    const auto* row = branches_->Find(branchId);
    if (row == nullptr) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, 1),
                      "the branch id \"" + branchId + "\" is not in the table \"branch\"");
        return;
    }
    // The first cell of the row is not counted as points, so a row of 4 cells covers 3 options.
    // More points than options are accepted.
    if (options > 0 && row->size() - 1 < options) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, 1),
                      "the table \"branch\" gives points for " + std::to_string(row->size() - 1) +
                          " options of \"" + branchId + "\", but the menu has " + std::to_string(options));
    }
}

void LineChecker::CheckAssets(const Source& source, const SourceLine& line) {
    for (const AssetColumn& column : ASSET_COLUMNS) {
        // A line too short for its ids is skipped, so the row is not read past its end below.
        if (column.keyword != Keyword(line.row) ||
            std::any_of(column.elements.begin(), column.elements.end(),
                        [&](size_t element) { return element >= line.row.size(); })) {
            continue;
        }
        Rules::Ids ids;
        for (const size_t element : column.elements) {
            ids.push_back(line.row[element]);
        }
        // The loader rules may reject an id by throwing; the message then becomes a finding at the
        // first id's column.
        try {
            const Rules::Rules rules = column.rules();
            // A kind without an asset rule of its own uses the joined ids. For a still, whose
            // asset depends on two ids, messages still point at the first.
            CheckAsset(source, line, column.elements.front(), std::string(column.kind), rules.archive(ids),
                       rules.asset ? rules.asset(ids) : DefaultAssetName(ids));
        } catch (const std::exception& error) {
            report_.Error(source.file, line.line, ElementColumn(line.raw, column.elements.front()),
                          "the " + std::string(column.kind) + " id: " + error.what());
        }
    }
    if (Keyword(line.row) == "キャラクター表示") {
        CheckCharacterParts(source, line);
    }
}

void LineChecker::CheckAsset(const Source& source, const SourceLine& line, size_t element,
                             const std::string& kind, const std::string& archive, const std::string& asset) {
    // The archive is tested first because Contains is false for a missing archive as well, and the
    // two cases need different messages.
    if (!content_->HasArchive(archive)) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, element),
                      "the " + kind + " \"" + line.row[element] + "\" needs the archive \"" + archive +
                          "\", which the content does not have");
    } else if (!content_->Contains(archive, asset)) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, element),
                      "the " + kind + " \"" + line.row[element] + "\" needs the asset \"" + asset +
                          "\" in the archive \"" + archive + "\", which does not hold it");
    }
}

// A character picture depends on more than its own asset: its row in the parts table names a
// template and a parts archive. A picture without a row, or with fewer than three cells, is passed
// over without a finding.
void LineChecker::CheckCharacterParts(const Source& source, const SourceLine& line) {
    if (!parts_ || line.row.size() < 3) {
        return;
    }
    const auto* row = parts_->Find(line.row[2]);
    if (row == nullptr || row->size() < 3) {
        return;
    }
    CheckAsset(source, line, 2, "character template", "character_prefab", (*row)[1]);
    // Cell 2 completes the archive name, so "7" gives "character_parts_7". The archive's presence
    // is checked, not the parts inside it.
    const std::string partsArchive = "character_parts_" + (*row)[2];
    if (!content_->HasArchive(partsArchive)) {
        report_.Error(source.file, line.line, ElementColumn(line.raw, 2),
                      "the character \"" + line.row[2] + "\" needs the parts archive \"" + partsArchive +
                          "\", which the content does not have");
    }
}

}  // namespace QbTool::Lint
