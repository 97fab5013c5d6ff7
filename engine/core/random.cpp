/*
 * Draws floats and ints from one shared 64-bit Mersenne Twister, seeded from the system on first
 * use, so after Seed the order of calls decides what each one gets.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  // Drawing on [0, 1] inclusive keeps both ends reachable.
  const std::uint64_t raw = Generator()() >> 11;  // 53 bits
  const double unit = static_cast<double>(raw) / static_cast<double>((std::uint64_t{1} << 53) - 1);
  return static_cast<float>(min + (max - min) * unit);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
  return pick(Generator());
}

}  // namespace engine
