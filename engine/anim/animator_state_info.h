#pragma once
// What an animator tells about the state it is in: the name and its hash, how far
// the state has played (normalised: 1 is one run of its clip) and how long one run
// lasts.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 32-bit FNV-1a hash of a state name, stable across runs and builds.
[[nodiscard]] constexpr std::uint32_t StateNameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char ch : name) {
    hash ^= static_cast<std::uint8_t>(ch);
    hash *= 16777619u;
  }
  return hash;
}

struct AnimatorStateInfo {
  std::string name;
  std::uint32_t nameHash = 0;
  // Keeps counting past 1: 2.25 is a quarter into the third run of a looping
  // state, or a non-looping state held at its end for a while.
  float normalizedTime = 0.0f;
  // Seconds of one run at speed 1.
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  [[nodiscard]] bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace engine
