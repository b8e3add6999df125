// What qbtool lint finds, in the compiler form "file:line:column: error|warning: message".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace QbTool::Lint {

enum class Severity { Error, Warning };

struct Diagnostic {
    std::string file;
    int line = 0;    // as an editor counts it, from 1; 0 for the file as a whole
    int column = 0;  // in characters, from 1; 0 when the whole line is meant
    Severity severity = Severity::Error;
    std::string message;
};

class Report {
  public:
    void Add(Diagnostic diagnostic) { diagnostics_.push_back(std::move(diagnostic)); }
    void Error(const std::string& file, int line, int column, std::string message);
    void Warning(const std::string& file, int line, int column, std::string message);

    int Errors() const;
    int Warnings() const;
    const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_; }
    // Every diagnostic in file and line order, one per line.
    void Print(std::FILE* out) const;

  private:
    std::vector<Diagnostic> diagnostics_;
};

// "file:line:column: severity: message" (line and column left out when 0).
std::string Format(const Diagnostic& diagnostic);

}  // namespace QbTool::Lint
