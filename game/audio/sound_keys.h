#pragma once
// The game's one-shot sounds, one row each: the catalog key it is streamed by.
// The sound sets list their clips by these rows, and callers name a sound by its
// row, never by its place in a set's list.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"

namespace game {

struct SoundKey {
  const char* key;

  [[nodiscard]] engine::AssetRef Ref() const { return engine::AssetRef(std::string(key)); }
  [[nodiscard]] bool Names(const engine::AssetRef& ref) const { return ref.key == key; }
};

namespace sounds {
inline constexpr SoundKey kPickUp{"Sounds/PickUp"};
inline constexpr SoundKey kDrop{"Sounds/Drop"};
inline constexpr SoundKey kTurn{"Sounds/Turn"};
inline constexpr SoundKey kUndo{"Sounds/Undo"};
inline constexpr SoundKey kVictory{"Sounds/Victory"};
inline constexpr SoundKey kLose{"Sounds/Lose"};
inline constexpr SoundKey kStar1{"Sounds/Star1"};
inline constexpr SoundKey kStar2{"Sounds/Star2"};
inline constexpr SoundKey kStar3{"Sounds/Star3"};
inline constexpr SoundKey kButton{"Sounds/Button"};
inline constexpr SoundKey kBack{"Sounds/Back"};
}  // namespace sounds

// Where a set's list has the sound's key; none when it has not.
[[nodiscard]] inline std::optional<std::size_t> EntryOf(const std::vector<engine::AssetRef>& list,
                                                        SoundKey sound) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (sound.Names(list[i])) return i;
  }
  return std::nullopt;
}

}  // namespace game
