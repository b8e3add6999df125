// Fuzzes the script reading of qbtool lint and its flow checks: any bytes give findings, never a crash,
// every finding names the file, and its line lies inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzLanguages.h"
#include "lint/LintFlow.h"
#include "lint/LintLines.h"
#include "lint/LintSource.h"

using namespace QbTool::Lint;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quenbrook::Fuzz::RegisterShippedLanguages();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Report report;
    const Source source = ReadSource("fuzz.txt", text, report);
    LineChecker(nullptr, report).Check(source);
    CheckFlow(source, report);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const Diagnostic& diagnostic : report.Diagnostics()) {
        if (diagnostic.file != "fuzz.txt" || diagnostic.line < 0 || diagnostic.line > lines ||
            diagnostic.message.empty()) {
            std::abort();
        }
    }
    return 0;
}
