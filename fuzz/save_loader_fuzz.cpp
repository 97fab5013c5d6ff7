// Feeds the save loader. The first byte picks the layer: odd feeds the rest as a
// whole save file, even compresses it first, so that the JSON reading and the
// shaping behind a valid gzip layer get as much of the time as the gzip checks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/game_manager.h"
#include "game/state/save_file.h"

namespace {

const game::SaveSlots& NewState() {
  static const game::SaveSlots state = [] {
    game::SaveSlots s;
    for (int i = 0; i < 3; ++i) s.slots.push_back(game::GameManager::CreateNewSaveSlot());
    return s;
  }();
  return state;
}

bool HasGameShape(const game::SaveSlots& s) {
  if (s.slots.size() != 3 || s.currentSaveSlot < -1 || s.currentSaveSlot > 2) return false;
  for (const game::LevelData& slot : s.slots) {
    if (slot.starsCollected.size() != 60 || slot.timePlayed.size() != 60 ||
        slot.movesMade.size() != 60)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string file = (data[0] & 1) ? std::string(rest) : game::SaveFile::Compress(rest);

  const game::ShapedSaveSlots decoded = game::SaveFile::Decode(file, NewState());
  if (!decoded.value) {
    if (decoded.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Whatever was read has the shape the game relies on and survives its own round trip.
  if (!HasGameShape(*decoded.value)) __builtin_trap();
  const game::ShapedSaveSlots again =
      game::SaveFile::Decode(game::SaveFile::Encode(*decoded.value), NewState());
  if (!again.value || *again.value != *decoded.value || !again.repairs.empty()) __builtin_trap();
  return 0;
}
