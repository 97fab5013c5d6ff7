// One picture for one meaning: every way back is the arrow card, the settings
// are the gear in the title and in the puzzle, and the gate's keys and the
// story's Skip carry their icons.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "game/widgets/streamed_textures.h"
#include "tests/game/ui/title_fixture.h"
#include "tests/support/finger_tap.h"

namespace {

struct Look {
  const char* path;
  const char* picture;
};

// The picture of a button: its own, or that of its "Icon" child.
std::string PictureOf(const engine::World& world, const std::string& path) {
  const engine::GameObject* button = engine::FindWidget(world, path);
  if (!button) return "(no " + path + ")";
  const engine::GameObject* icon = button->FindChild("Icon");
  const game::StreamedTextures* picture =
      (icon ? icon : button)->GetComponent<game::StreamedTextures>();
  return picture ? picture->sprite.key : "(no picture)";
}

class OneLookTest : public title_test::TitleScreenTest {};

TEST_F(OneLookTest, EveryWayBackIsTheArrowAndTheGateAndTheStoryHaveTheirIcons) {
  const std::vector<Look> looks = {
      {"Titlescreen/Saveslots/Back", "Pictures/Icons/Back"},
      {"Titlescreen/Levelselect/Back", "Pictures/Icons/Back"},
      {"Titlescreen/Settings/Back", "Pictures/Icons/Back"},
      {"Titlescreen/Gate/Card/Close", "Pictures/Icons/Back"},
      {"Titlescreen/Gate/Card/Pad/Erase", "Pictures/Icons/Erase"},
      {"Titlescreen/Menu/Settings", "Pictures/Icons/Gear"},
      {"TransitionGame/Skip/Button", "Pictures/Icons/Skip"},
  };
  for (const Look& look : looks) EXPECT_EQ(PictureOf(world(), look.path), look.picture);
  EXPECT_EQ(Text("Gate/Card/Close/Text"), "Back");
}

TEST_F(OneLookTest, ThePuzzlesWayBackIsTheArrowAndItsSettingsTheGear) {
  world().Assets().SetWaitForReads(true);
  WaitUntilInteractive();
  game::GameManager::SetCurrentSaveSlot(0);
  game::GameManager::level = 1;
  game::GameManager::difficulty = 0;
  game::LoadingScreen::current->Show(0, game::GameManager::gameId);
  StepUntilScene(game::GameManager::gameId);
  StepUntil([] {
    return game::Brackenfold::current && game::Brackenfold::current->isReady &&
           !game::LoadingScreen::current->isShowing && !game::LoadingScreen::current->IsFading() &&
           game::GameUI::current && game::GameUI::current->canInteract;
  });
  EXPECT_EQ(PictureOf(world(), "GameUI/Settings/Panel/Close"), "Pictures/Icons/Back");
  EXPECT_EQ(PictureOf(world(), "GameUI/Top/Pause"), "Icons/Gear");
  const engine::GameObject* back = engine::FindWidget(world(), "GameUI/Settings/Panel/Close/Text");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetComponent<engine::TextWidget>()->Text(), "Back");

  // Music off: the struck-through notes are in the frame the switch is pressed.
  ASSERT_TRUE(BootFixture::Tap("GameUI/Top/Pause"));
  StepUntil([&] { return testing_support::CanTap(world(), "GameUI/Settings/Panel/Music"); });
  ASSERT_TRUE(BootFixture::Tap("GameUI/Settings/Panel/Music"));
  const engine::GameObject* off = engine::FindWidget(world(), "GameUI/Settings/Panel/Music/Off");
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(off->ActiveInHierarchy());
  EXPECT_TRUE(off->GetComponent<game::StreamedTextures>()->IsReady());
}

}  // namespace
