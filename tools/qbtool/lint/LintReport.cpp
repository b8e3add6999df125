// Collecting and printing lint diagnostics.
#include "lint/LintReport.h"

#include <algorithm>

namespace QbTool::Lint {

// Gathers findings in the order the checks make them and turns them into text lines on request.
// Error and Warning only fix the severity and pass on to Add, while Print sorts by place and
// leaves the form of a line to Format.
void Report::Error(const std::string& file, int line, int column, std::string message) {
    Add({file, line, column, Severity::Error, std::move(message)});
}

void Report::Warning(const std::string& file, int line, int column, std::string message) {
    Add({file, line, column, Severity::Warning, std::move(message)});
}

int Report::Errors() const {
    return static_cast<int>(std::count_if(diagnostics_.begin(), diagnostics_.end(),
                                          [](const Diagnostic& d) { return d.severity == Severity::Error; }));
}

int Report::Warnings() const {
    // Holds only while Severity has two values: whatever is not an error counts as a warning.
    return static_cast<int>(diagnostics_.size()) - Errors();
}

void Report::Print(std::FILE* out) const {
    std::vector<const Diagnostic*> sorted;
    sorted.reserve(diagnostics_.size());
    for (const Diagnostic& diagnostic : diagnostics_) {
        sorted.push_back(&diagnostic);
    }
    // The column is not compared, so the stable sort keeps findings of one line in the order they
    // were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic* a, const Diagnostic* b) {
        return a->file != b->file ? a->file < b->file : a->line < b->line;
    });
    for (const Diagnostic* diagnostic : sorted) {
        std::fprintf(out, "%s\n", Format(*diagnostic).c_str());
    }
}

std::string Format(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
    if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column > 0) {
            text += ":" + std::to_string(diagnostic.column);
        }
    }
    text += diagnostic.severity == Severity::Error ? ": error: " : ": warning: ";
    return text + diagnostic.message;
}

}  // namespace QbTool::Lint
