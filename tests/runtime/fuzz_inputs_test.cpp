// The fuzzers' inputs, run in every build: the kept corpus, every input that once crashed, and a
// short seeded run of mutations of them. The seed is fixed, so that a build passes or fails alike
// on every machine; STOCKBOOK_FUZZ_SEED runs another (the seed is printed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/targets.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Target = void (*)(const std::uint8_t*, std::size_t);

const std::filesystem::path fuzz_folder = FUZZ_INPUTS;

std::vector<Bytes> inputs(const std::string& target) {
    std::vector<Bytes> found;
    for (const char* kind : {"corpus", "crashes"}) {
        auto folder = fuzz_folder / kind / target;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            found.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    std::sort(found.begin(), found.end());  // a folder lists its files in no set order
    return found;
}

unsigned seed() {
    if (const char* given = std::getenv("STOCKBOOK_FUZZ_SEED")) return static_cast<unsigned>(std::stoul(given));
    return 20261228;
}

// Byte flips, cuts, copies of a stretch and splices of another input: enough to walk off the
// corpus's roads a little in each run, without a fuzzer.
Bytes mutate(Bytes bytes, const std::vector<Bytes>& others, std::mt19937& random) {
    auto below = [&](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int edits = 1 + static_cast<int>(below(4)); edits > 0; --edits) {
        switch (below(5)) {
            case 0:
                if (!bytes.empty()) bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1u << below(8));
                break;
            case 1:
                if (!bytes.empty()) bytes[below(bytes.size())] = static_cast<std::uint8_t>(below(256));
                break;
            case 2:
                bytes.resize(below(bytes.size() + 1));
                break;
            case 3:
                if (!bytes.empty()) {
                    std::size_t from = below(bytes.size()), length = below(bytes.size() - from) + 1;
                    Bytes stretch(bytes.begin() + static_cast<long>(from),
                                  bytes.begin() + static_cast<long>(from + length));
                    bytes.insert(bytes.begin() + static_cast<long>(below(bytes.size() + 1)), stretch.begin(),
                                 stretch.end());
                }
                break;
            default: {
                const Bytes& other = others[below(others.size())];
                std::size_t keep = below(bytes.size() + 1), from = below(other.size() + 1);
                bytes.resize(keep);
                bytes.insert(bytes.end(), other.begin() + static_cast<long>(from), other.end());
            }
        }
    }
    return bytes;
}

void run(const std::string& name, Target target, int rounds) {
    auto kept = inputs(name);
    ASSERT_FALSE(kept.empty()) << "no inputs under " << (fuzz_folder / "corpus" / name);
    for (const Bytes& input : kept) target(input.data(), input.size());
    unsigned chosen = seed();
    std::cout << name << ": seed " << chosen << " (STOCKBOOK_FUZZ_SEED=" << chosen << " repeats it)\n";
    std::mt19937 random(chosen);
    for (int i = 0; i < rounds; ++i) {
        Bytes input = mutate(kept[random() % kept.size()], kept, random);
        target(input.data(), input.size());
    }
}

TEST(FuzzInputs, ExpressionsParseOrAreRefused) { run("expression", fuzz_targets::expression, 20000); }

TEST(FuzzInputs, PicturesReadOrGiveNothing) { run("bitmap", fuzz_targets::bitmap, 20000); }

}  // namespace
