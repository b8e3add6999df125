// The per-line checks of qbtool lint: keywords, each command's own parameter validation, the languages of
// texts and menus, speakers, branch ids and the assets a line names.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/master/IndexedRows.h"
#include "lint/LintContent.h"
#include "lint/LintReport.h"
#include "lint/LintSource.h"

namespace QbTool::Lint {

class LineChecker {
  public:
    // Without content, the checks that need the built archives (assets, speakers, branch ids) are skipped.
    LineChecker(ContentIndex* content, Report& report);
    ~LineChecker();
    LineChecker(const LineChecker&) = delete;
    LineChecker& operator=(const LineChecker&) = delete;

    void Check(const Source& source);

  private:
    void CheckLine(const Source& source, size_t index);
    void CheckKeyword(const Source& source, const SourceLine& line);
    void CheckValidation(const Source& source, size_t index);
    void CheckText(const Source& source, const SourceLine& line);
    void CheckMenu(const Source& source, const SourceLine& line);
    void CheckBranchId(const Source& source, const SourceLine& line, size_t options);
    void CheckAssets(const Source& source, const SourceLine& line);
    void CheckAsset(const Source& source, const SourceLine& line, size_t element, const std::string& kind,
                    const std::string& archive, const std::string& asset);
    void CheckCharacterParts(const Source& source, const SourceLine& line);

    ContentIndex* content_;
    Report& report_;
    std::optional<Quenbrook::Text::IndexedRows> names_;
    std::optional<Quenbrook::Text::IndexedRows> branches_;
    std::optional<Quenbrook::Text::IndexedRows> parts_;
    struct Validation;
    std::unique_ptr<Validation> validation_;
};

}  // namespace QbTool::Lint
