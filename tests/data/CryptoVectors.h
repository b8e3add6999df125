// Loads the shared known-answer vectors of the cipher (shared test data, else the copy in fixtures/).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenbrook::Testing {

// QB_SHARED_DIR/testdata, then /work/shared/testdata, then this folder's fixtures/ copy.
std::filesystem::path CryptoVectorsPath();
nlohmann::json LoadCryptoVectors();

std::vector<std::uint8_t> FromHex(const std::string& hex);
std::string ToHex(const std::vector<std::uint8_t>& bytes);

}  // namespace Quenbrook::Testing
