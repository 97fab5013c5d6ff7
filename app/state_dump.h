#pragma once
// A JSON picture of the running game for scripts and tests: the scene, the
// level, every tile and piece with its screen position, how often the win's two
// notices have fired and every visible widget. See docs/automation.md for the fields.

#include <filesystem>
#include <string>

#include "engine/assets/json_record.h"
#include "engine/core/event.h"
#include "engine/scene/ref.h"

namespace engine {
class World;
}

namespace app {

// Counts the win's notices of whichever game controller is current.
class WinNoticeCounter {
 public:
  // Follows the current controller; call once per frame.
  void Track();
  [[nodiscard]] int RemoveGameButtons() const { return removeGameButtons_; }
  [[nodiscard]] int GameWin() const { return gameWin_; }

 private:
  engine::RefId tracked_{};
  engine::ScopedConnection removeGameButtonsConnection_;
  engine::ScopedConnection gameWinConnection_;
  int removeGameButtons_ = 0;
  int gameWin_ = 0;
};

[[nodiscard]] engine::JsonRecord BuildStateDump(engine::World& world,
                                                const WinNoticeCounter& notices);
// Writes the dump whole (see engine::WriteWholeFile); false, with the reason in
// `error`, when the file cannot be written.
bool WriteStateDump(const std::filesystem::path& path, engine::World& world,
                    const WinNoticeCounter& notices, std::string& error);

}  // namespace app
