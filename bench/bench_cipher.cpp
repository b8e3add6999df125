// Speed of the save and archive cipher: bulk decryption and encryption, and the key derivation.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/Cryptography.h"
#include "data/KeyDerivation.h"
#include "data/Rijndael256.h"

namespace {

using Quenbrook::Security::Cryptography;
using Quenbrook::Security::DeriveKeyAndIv;
using Quenbrook::Security::RandomBytes;
using Quenbrook::Security::Rijndael256;

constexpr const char* PASSWORD = "qWv!8tRz.pLk-3nHs#e";
constexpr const char* SALT = "Tb7,gu_Pm2oy=Xc5vQ!w";
constexpr std::size_t SIXTEEN_MIB = 16u << 20;

std::vector<std::uint8_t> RandomData(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    RandomBytes(data);
    return data;
}

// Target: at least 200 MB/s, which opens a 16 MiB archive in about 80 ms.
void BM_Decrypt16MiB(benchmark::State& state) {
    const auto cipher = Cryptography::Encrypt(RandomData(SIXTEEN_MIB), PASSWORD, SALT);
    for (auto _ : state) {
        auto plain = Cryptography::Decrypt(cipher, PASSWORD, SALT);
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(BM_Decrypt16MiB)->Unit(benchmark::kMillisecond);

void BM_Encrypt16MiB(benchmark::State& state) {
    const auto plain = RandomData(SIXTEEN_MIB);
    for (auto _ : state) {
        auto cipher = Cryptography::Encrypt(plain, PASSWORD, SALT);
        benchmark::DoNotOptimize(cipher);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_Encrypt16MiB)->Unit(benchmark::kMillisecond);

// Paid once per password and salt in a process: the cipher keeps what it derived.
void BM_DeriveKeyAndIv(benchmark::State& state) {
    for (auto _ : state) {
        auto derived = DeriveKeyAndIv(PASSWORD, SALT, Cryptography::ITERATIONS);
        benchmark::DoNotOptimize(derived);
    }
}
BENCHMARK(BM_DeriveKeyAndIv)->Unit(benchmark::kMicrosecond);

// What a small save or archive pays per call once its key is kept: the lookup and one block.
void BM_EncryptOneBlockKeptKey(benchmark::State& state) {
    const auto plain = RandomData(Rijndael256::BLOCK_SIZE - 1);
    for (auto _ : state) {
        auto cipher = Cryptography::Encrypt(plain, PASSWORD, SALT);
        benchmark::DoNotOptimize(cipher);
    }
}
BENCHMARK(BM_EncryptOneBlockKeptKey)->Unit(benchmark::kMicrosecond);

// Per block, on the AES instructions (if any) and on the portable tables.
void BM_DecryptBlock(benchmark::State& state) {
    const Rijndael256 cipher(Rijndael256::Key{});
    Rijndael256::Block block{};
    for (auto _ : state) {
        cipher.DecryptBlock(block.data(), block.data());
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Rijndael256::BLOCK_SIZE));
}
BENCHMARK(BM_DecryptBlock);

void BM_DecryptBlockTables(benchmark::State& state) {
    const Rijndael256 cipher(Rijndael256::Key{}, Rijndael256::Rounds::Tables);
    Rijndael256::Block block{};
    for (auto _ : state) {
        cipher.DecryptBlock(block.data(), block.data());
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Rijndael256::BLOCK_SIZE));
}
BENCHMARK(BM_DecryptBlockTables);

// 16 MiB on the portable tables alone: the figure for processors without AES instructions.
void BM_DecryptCbc16MiBTables(benchmark::State& state) {
    const Rijndael256 cipher(Rijndael256::Key{}, Rijndael256::Rounds::Tables);
    const auto encrypted = cipher.EncryptCbc(RandomData(SIXTEEN_MIB), Rijndael256::Block{});
    for (auto _ : state) {
        auto plain = cipher.DecryptCbc(encrypted, Rijndael256::Block{});
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encrypted.size()));
}
BENCHMARK(BM_DecryptCbc16MiBTables)->Unit(benchmark::kMillisecond);

}  // namespace
