// What a child or a parent reads: one colour per difficulty wherever a difficulty
// is shown, with what is drawn on it readable (the puzzle's difficulty tag, level
// number and win title, the level select's tabs and level buttons), the save
// slots' summaries on their cards, and no text set below the least size.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/scenes/game_interface.h"
#include "game/state/difficulties.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "tests/game/ui/title_fixture.h"
#include "tests/support/contrast.h"
#include "tests/support/world_fixture.h"

namespace {

using game::GameManager;
using testing_support::ContrastRatio;
using testing_support::kGraphicContrast;
using testing_support::kTextContrast;
using testing_support::TextContrast;

// The lookup behind Fill and TextOf. The path must name a widget that exists in this world,
// written as object names joined by slashes from the root object down.
engine::GameObject& Widget(const engine::World& world, const std::string& path) {
  engine::GameObject* object = engine::FindWidget(world, path);
  if (!object) ADD_FAILURE() << "no widget " << path;
  return *object;
}
// Reads the colour set on the widget's own Image, so the path must name the coloured part itself:
// a tab's fill, for example, is on its "Face" child and not on the tab.
engine::Color Fill(const engine::World& world, const std::string& path) {
  return Widget(world, path).GetComponent<engine::Image>()->GetColor();
}
// The reference points into the live world and must not be kept across a RestartWorld.
const engine::TextWidget& TextOf(const engine::World& world, const std::string& path) {
  return *Widget(world, path).GetComponent<engine::TextWidget>();
}

// Every text under `root`, shown or not, with its path.
void CollectTexts(const engine::GameObject& object, const std::string& path,
                  std::vector<std::pair<std::string, const engine::TextWidget*>>& texts) {
  // The object's own text is taken before its children are visited, so a text on the root itself
  // is collected too, under the root's path.
  if (const auto* text = object.GetComponent<engine::TextWidget>()) texts.emplace_back(path, text);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const engine::GameObject& child = *object.GetChild(i);
    // The path grows in the form FindWidget takes, so a path printed with a failure can be looked
    // up as it stands.
    CollectTexts(child, path + "/" + child.Name(), texts);
  }
}

// No text is set below the least size; `exempt` names the one that may be.
void ExpectNoTextBelowTheLeastSize(const engine::World& world, const std::string& root,
                                   const std::string& exempt = "") {
  std::vector<std::pair<std::string, const engine::TextWidget*>> texts;
  const engine::GameObject* canvas = world.FindObject(root);
  // An ASSERT in a helper leaves just the helper, so the calling test runs on after it.
  ASSERT_NE(canvas, nullptr) << root;
  CollectTexts(*canvas, root, texts);
  // With no texts the loop below would pass without having checked anything.
  ASSERT_FALSE(texts.empty());
  for (const auto& [path, text] : texts) {
    // The whole path is compared, so texts beneath the exempt one would still be checked.
    if (path == exempt) continue;
    EXPECT_GE(text->FontSize(), engine::TextWidget::kLeastFontSize) << path;
  }
}

class PuzzleInterfaceTest : public testing_support::WorldFixture {
 protected:
  void TearDown() override {
    // The difficulty is static and outlives the world, so the last round's value would otherwise
    // leak into the next test.
    GameManager::difficulty = 0;
    WorldFixture::TearDown();
  }
};

// Builds the interface once for each difficulty and compares three coloured areas with that
// difficulty's row in the table. The colour is checked for equality first, then the text on it for
// contrast against the colour really drawn.
TEST_F(PuzzleInterfaceTest, TheTagLevelAndWinTitleTakeTheDifficultysColourAndReadOnIt) {
  for (int d = 0; d < game::kDifficultyCount; ++d) {
    const game::Difficulty& row = game::kDifficulties[static_cast<std::size_t>(d)];
    SCOPED_TRACE(row.name);
    // Each round starts from a fresh world, so the paths below can't find widgets built for the
    // difficulty before.
    RestartWorld();
    OpenEmptyScene();
    // Must be set before the frames below run, because the interface reads it at the end of its
    // first frame.
    GameManager::difficulty = d;
    game::BuildGameInterface(world());
    Step(2);  // the interface applies the difficulty at the end of its first frame

    const engine::Color tag = Fill(world(), "GameUI/Top/Difficulty");
    EXPECT_EQ(tag, row.color);
    EXPECT_GE(TextContrast(TextOf(world(), "GameUI/Top/Difficulty/Caption"), tag), kTextContrast);
    // The pips count from 0 here and there is one more than the difficulty's index: difficulty 2
    // checks Pip0, Pip1 and Pip2. They are shapes, not letters, so the graphic limit applies.
    for (int pip = 0; pip <= d; ++pip)
      EXPECT_GE(
          ContrastRatio(Fill(world(), "GameUI/Top/Difficulty/Pip" + std::to_string(pip)), tag),
          kGraphicContrast)
          << "pip " << pip;

    const engine::Color level = Fill(world(), "GameUI/Top/Level");
    EXPECT_EQ(level, row.color);
    EXPECT_GE(TextContrast(TextOf(world(), "GameUI/Top/Level/Number"), level), kTextContrast);

    const engine::Color ribbon = Fill(world(), "GameUI/Win/Panel/Ribbon");
    EXPECT_EQ(ribbon, row.color);
    const engine::TextWidget& title = TextOf(world(), "GameUI/Win/Panel/Title");
    // A gradient would give the letters more than one colour, and a single contrast value would no
    // longer describe the title.
    EXPECT_FALSE(title.HasGradient());
    EXPECT_GE(TextContrast(title, ribbon), kTextContrast);
  }
}

TEST_F(PuzzleInterfaceTest, NoTextIsSetBelowTheLeastSize) {
  OpenEmptyScene();
  game::BuildGameInterface(world());
  Step();
  ExpectNoTextBelowTheLeastSize(world(), "GameUI");
}

using title_test::TitleScreenTest;

TEST_F(TitleScreenTest, NoTextIsSetBelowTheLeastSizeButTheVersion) {
  ExpectNoTextBelowTheLeastSize(world(), "Titlescreen", "Titlescreen/Menu/Version");
}

TEST_F(TitleScreenTest, TheTabsAndLevelButtonsTakeTheDifficultysColourAndReadOnIt) {
  // The level select needs a slot in use; without one the title opens the save slots instead.
  GameManager::SetCurrentSaveSlot(0);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  for (int d = 0; d < game::kDifficultyCount; ++d) {
    const game::Difficulty& row = game::kDifficulties[static_cast<std::size_t>(d)];
    SCOPED_TRACE(row.name);
    const std::string tab = std::string("Titlescreen/Levelselect/Tabs/") + row.name;
    const engine::Color fill = Fill(world(), tab + "/Face");
    EXPECT_EQ(fill, row.color);
    EXPECT_GE(TextContrast(TextOf(world(), tab + "/Text"), fill), kTextContrast);
    // The tabs number their pips from 1, unlike the puzzle's tag: difficulty 1 checks Pip1 and
    // Pip2.
    for (int pip = 1; pip <= d + 1; ++pip)
      EXPECT_GE(ContrastRatio(Fill(world(), tab + "/Pips/Pip" + std::to_string(pip)), fill),
                kGraphicContrast)
          << "pip " << pip;

    // The grid's buttons are shared by the difficulties, so it has to be refilled, and the refresh
    // finished, before Level1 shows this one's colour.
    Grid().SetButtons(d);
    StepUntil([&] { return !Grid().isBusy; });
    const std::string level = "Titlescreen/Levelselect/Scroll/Content/Grid/Level1";
    const engine::Color button = Fill(world(), level);
    EXPECT_EQ(button, row.color);
    EXPECT_GE(TextContrast(TextOf(world(), level + "/Number"), button), kTextContrast);
  }
}

TEST_F(TitleScreenTest, TheSlotSummariesReadOnTheirCards) {
  GameManager::SetCurrentSaveSlot(0);
  // Slots count from 0 in the state and from 1 on the screen: this fills the card "Slot1", and the
  // slot 1 chosen next is "Slot2". The third is left untouched. All of it is set before the save
  // slots open.
  for (int level = 0; level < GameManager::totalLevels; ++level) GameManager::SetStars(level, 3);
  GameManager::SetCurrentSaveSlot(1);
  GameManager::SetStars(0, 2);
  GameManager::AddToLevelsPlayed();
  WaitUntilInteractive();
  Title().GoToSaveslots();
  Step();
  // A complete slot, the slot in play and an empty one.
  for (const char* slot : {"Slot1", "Slot2", "Slot3"}) {
    SCOPED_TRACE(slot);
    const std::string card = std::string("Titlescreen/Saveslots/") + slot;
    EXPECT_GE(TextContrast(TextOf(world(), card + "/Summary"), Fill(world(), card + "/Face")),
              kTextContrast);
  }
}

}  // namespace
