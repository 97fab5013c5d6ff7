#pragma once
// The level generator's random numbers: SplitMix64 with its own bounded draw, so
// that a seed names the same levels on every compiler and standard library (the
// standard distributions are free to differ between them).

#include <cstddef>
#include <cstdint>
#include <limits>

namespace levels {

class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound); bound must be above 0.
  std::uint64_t Below(std::uint64_t bound) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - max % bound;
    std::uint64_t value = Next();
    while (value >= limit) value = Next();
    return value % bound;
  }

  // An index into `count` items, drawn as Below(count) is; it is below count, so
  // it fits a size_t also where that is 32 bits wide (WebAssembly).
  std::size_t Index(std::size_t count) { return static_cast<std::size_t>(Below(count)); }

 private:
  std::uint64_t state_;
};

}  // namespace levels
