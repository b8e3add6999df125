// Finding and parsing the known-answer vector file, and hex helpers.
#include "CryptoVectors.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Quenbrook::Testing {

// Finds the vector file by trying the candidate folders in order and taking the first that exists,
// then parses it as JSON. Byte strings in it are hex text, which the two helpers convert in each
// direction.
std::filesystem::path CryptoVectorsPath() {
    const std::filesystem::path name = std::filesystem::path("testdata") / "crypto-vectors.json";
    std::vector<std::filesystem::path> candidates;
    // An empty variable counts as unset; otherwise the candidate would be a path relative to the
    // working directory.
    if (const char* shared = std::getenv("QB_SHARED_DIR"); shared != nullptr && *shared != '\0') {
        candidates.push_back(std::filesystem::path(shared) / name);
    }
    candidates.push_back(std::filesystem::path("/work/shared") / name);
    candidates.push_back(std::filesystem::path(QB_SOURCE_DIR) / "tests/data/fixtures/crypto-vectors.json");
    for (const auto& candidate : candidates) {
        if (std::filesystem::exists(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("crypto-vectors.json not found");
}

nlohmann::json LoadCryptoVectors() {
    std::ifstream in(CryptoVectorsPath());
    return nlohmann::json::parse(in);
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // Takes whole pairs of digits, so an odd last digit is dropped: "abc" gives the single byte
    // ab.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    std::string hex;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

}  // namespace Quenbrook::Testing
