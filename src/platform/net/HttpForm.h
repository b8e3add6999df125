// The fields of a POST form: sent URL-encoded, or as multipart when it holds file data.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quenbrook::Platform {

class HttpForm {
  public:
    struct File {
        std::string fieldName;
        std::vector<uint8_t> bytes;
        std::string fileName;  // the part's file name, "file.dat" when none is given
        std::string mimeType;  // "application/octet-stream" when none is given
    };

    void AddField(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
    }
    void AddBinaryData(std::string fieldName, std::vector<uint8_t> bytes, std::string fileName = "",
                       std::string mimeType = "");

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    const std::vector<File>& Files() const { return files_; }
    bool HasFiles() const { return !files_.empty(); }

    // "name=value&name2=value2", both sides percent-encoded; the body of a form without files.
    std::string UrlEncoded() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields_;  // in the order added
    std::vector<File> files_;
};

}  // namespace Quenbrook::Platform
