#pragma once
// Random numbers for game play: facing directions, idle variants, animation start
// times. One generator for the run; tests seed it to replay a run exactly.

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A float in [min, max], both ends possible.
  [[nodiscard]] static float Range(float min, float max);
  // An integer in [min, maxExclusive); min when the range is empty.
  [[nodiscard]] static int Range(int min, int maxExclusive);
};

}  // namespace engine
