#pragma once
// A headless world with the game's scenes registered and the boot scene open, its
// save kept in a temporary folder, English as the device language unless a test
// names another. The boot scene reads the saved state and the translations as it
// is built.

#include <functional>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace game {
class GameUI;
}

namespace testing_support {

class BootFixture : public WorldFixture {
 protected:
  // `deviceLocale`: the device's language, as LC_ALL names it, for the first start.
  explicit BootFixture(const char* deviceLocale = "en_GB.UTF-8");
  ~BootFixture() override;

  // Runs frames until the active scene is `name`; the game time it was reached at.
  double StepUntilScene(const std::string& name, int maxFrames = 900);
  // Runs frames until the maker's logo, which covers the first moments of the
  // title, has faded away: nothing under it can be tapped.
  void StepUntilTheLogoIsGone();
  [[nodiscard]] double Time() { return world().Clock().Time(); }
  // Whether the puzzle is in, its cover gone, and its interface takes input.
  [[nodiscard]] static bool PuzzlePlayable();
  // Opens global level `level` from the title with slot 0, as the title's Play
  // does, and runs frames until it can be played; `beforeStart` runs once the
  // slot is chosen, before the level starts.
  game::GameUI& OpenLevelFromTitle(int level, const std::function<void()>& beforeStart = {});

 private:
  TempFolder data_{"brackenfold-boot"};
  std::optional<std::string> previousLocale_;
};

}  // namespace testing_support
