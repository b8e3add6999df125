// Rijndael-256/256 rounds on the processor's AES instructions, where there are any (x86-64 AES-NI).
#pragma once

#include <cstdint>

namespace Quenbrook::Security::Rijndael256Hardware {

// Whether this processor has the instructions; false on every other architecture.
bool Available();

// `keys` is the 120-word schedule of Rijndael256 (the decryption one for DecryptBlock), rows in the
// low bytes of each column word, which is the byte order of the AES instructions' state.
void EncryptBlock(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out);
void DecryptBlock(const std::uint32_t* keys, const std::uint8_t* in, std::uint8_t* out);

}  // namespace Quenbrook::Security::Rijndael256Hardware
