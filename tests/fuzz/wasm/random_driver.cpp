// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target compiled to WebAssembly, where libFuzzer does not run:
// the seed inputs first, then random mutations of them (bytes changed,
// inserted, removed, repeated, the record files' own characters above all,
// and pieces of two seeds spliced), until the time is up. Without coverage
// to guide it, it finds less per run than libFuzzer does; it checks the
// row kernel of the browser (wasm SIMD128) as the native fuzzers check theirs.
//
//   node fuzz_TARGET.js SECONDS CRASH_PREFIX SEED_FOLDER...
//
// Each input is written to CRASH_PREFIX "current" before it runs, so that
// the input of a finding (which aborts) stays there; a run without a finding
// removes it.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// As scripts/fuzz limits libFuzzer's inputs.
constexpr std::size_t kMostBytes = 4096;

std::vector<Input> ReadSeeds(int count, char** folders) {
    std::vector<Input> seeds;
    for (int i = 0; i < count; ++i) {
        if (!std::filesystem::is_directory(folders[i])) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folders[i])) {
            std::ifstream in(entry.path(), std::ios::binary);
            Input bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (bytes.size() > kMostBytes) bytes.resize(kMostBytes);
            seeds.push_back(std::move(bytes));
        }
    }
    if (seeds.empty()) seeds.push_back(Input(16, '1'));
    return seeds;
}

class Mutator {
  public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    Input Mutate(const std::vector<Input>& seeds) {
        Input input = seeds[Below(seeds.size())];
        const std::size_t changes = 1 + Below(8);
        for (std::size_t i = 0; i < changes; ++i) Change(input, seeds);
        if (input.size() > kMostBytes) input.resize(kMostBytes);
        return input;
    }

  private:
    std::size_t Below(std::size_t bound) {
        return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound);
    }
    std::uint8_t AByte() {
        // The characters that shape a record file, then any byte.
        static constexpr char kShaping[] = ",\"\r\n0123456789-+.eE \t";
        if (Below(4) != 0) return static_cast<std::uint8_t>(kShaping[Below(sizeof kShaping - 1)]);
        return static_cast<std::uint8_t>(Below(256));
    }
    void Change(Input& input, const std::vector<Input>& seeds) {
        const std::size_t at = Below(input.size() + 1);
        switch (Below(6)) {
            case 0:  // one byte changed
                if (at < input.size()) input[at] = AByte();
                break;
            case 1:  // bytes inserted
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), 1 + Below(4),
                             AByte());
                break;
            case 2: {  // bytes removed
                const std::size_t end = std::min(input.size(), at + 1 + Below(16));
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(end));
                break;
            }
            case 3: {  // a piece repeated where it stands
                const std::size_t end = std::min(input.size(), at + 1 + Below(64));
                const Input piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                                  input.begin() + static_cast<std::ptrdiff_t>(end));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(),
                             piece.end());
                break;
            }
            case 4: {  // the rest taken from another seed
                const Input& other = seeds[Below(seeds.size())];
                const std::size_t from = Below(other.size() + 1);
                input.resize(at);
                input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from),
                             other.end());
                break;
            }
            default:  // a bit flipped
                if (at < input.size()) input[at] ^= static_cast<std::uint8_t>(1u << Below(8));
                break;
        }
    }

    std::mt19937_64 random_;
};

void Run(const Input& input, const std::string& current) {
    {
        std::ofstream out(current, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(input.data()),
                  static_cast<std::streamsize>(input.size()));
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS CRASH_PREFIX SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    const auto seconds = std::chrono::seconds(std::atol(argv[1]));
    const std::string current = std::string(argv[2]) + "current";
    const std::vector<Input> seeds = ReadSeeds(argc - 3, argv + 3);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t runs = 0;
    for (const Input& seed : seeds) {
        Run(seed, current);
        ++runs;
    }
    Mutator mutator(std::random_device{}());
    while (std::chrono::steady_clock::now() - start < seconds) {
        for (int i = 0; i < 256; ++i, ++runs) Run(mutator.Mutate(seeds), current);
    }
    std::filesystem::remove(current);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("stat::number_of_executed_units: %llu\nstat::average_exec_per_sec: %.0f\n",
                static_cast<unsigned long long>(runs), static_cast<double>(runs) / elapsed);
    return 0;
}
