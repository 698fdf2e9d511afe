// The year's dice: the same numbers from the same seed on every machine.
#pragma once

#include <cstdint>
#include <vector>

namespace year {

// The standard distributions may differ between libraries, so the year draws its own.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    long long below(long long n) { return static_cast<long long>(next() % static_cast<std::uint64_t>(n)); }
    long long between(long long low, long long high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& among(const std::vector<T>& items) {
        return items[static_cast<size_t>(below(static_cast<long long>(items.size())))];
    }

  private:
    std::uint64_t state_;
};

}  // namespace year
