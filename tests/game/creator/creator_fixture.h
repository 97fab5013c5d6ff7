#pragma once
// The level creator's scene in a headless world, with the run's input manager,
// and its level files in a folder of the test's own.

#include <filesystem>
#include <string>

#include "engine/platform/paths.h"

#include "game/creator/creator_scene.h"
#include "game/creator/level_creator_tumblewick.h"
#include "game/input/global_input_manager.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace creator_testing {

class CreatorFixture : public testing_support::WorldFixture {
 protected:
  CreatorFixture() {
    engine::Paths::SetPersistentDataPath(folder_.Path());
    OpenEmptyScene("Creator");
    // As the boot scene has it: the board input hears the devices through it.
    world().CreateObject("GlobalInputManager").AddComponent<game::GlobalInputManager>();
    game::BuildCreatorScene(world());
    Step();
  }

  game::LevelCreator_Tumblewick& tool() { return *game::LevelCreator_Tumblewick::current.Get(); }
  std::filesystem::path LevelFile(int level) const {
    return folder_ / ("Vantorel/LevelData/tumblewick/level" + std::to_string(level) + ".txt");
  }

  testing_support::TempFolder folder_{"brackenfold-creator-test"};
};

}  // namespace creator_testing
