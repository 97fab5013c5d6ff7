// The title's panels at every shape of screen: every button inside the canvas,
// apart from the others and from the panel's heading, and clear of the bottom
// edge where a small child's wrist rests; the level select through a turn; and
// Quit away from every button of the puzzle.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screen.h"
#include "game/puzzle/brackenfold.h"
#include "game/state/game_manager.h"
#include "game/ui/game_ui.h"
#include "game/ui/parental_gate.h"
#include "tests/game/ui/title_fixture.h"

namespace {

using engine::Rect;
using game::GameManager;
using game::TitleScreen;
using title_test::TitleScreenTest;

struct Shape {
  int width, height;
};
const std::vector<Shape> kShapes = {{1280, 720},  {2400, 1080}, {1024, 768},
                                    {768, 1024},  {1280, 800},  {1920, 1080},
                                    {2560, 1080}, {800, 480},   {1080, 2400}};
// Canvas units at the bottom edge that take no tap.
constexpr float kWristRest = 80.0f;

// Sharing an edge is not an overlap.
bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons on both axes: a rect ending at x = 100 and one starting at x = 100 give 100
  // < 100, which is false, so buttons laid edge to edge pass.
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

std::string Describe(const Rect& r) {
  std::ostringstream text;
  text << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return text.str();
}

class TitleShapesTest : public TitleScreenTest {
 protected:
  // The screen size is set through static calls and would outlive the fixture, so a shape left by
  // one test would be the starting shape of the next.
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    TitleScreenTest::TearDown();
  }
  // The two steps let layouts that follow the screen's shape run before a test reads a rect.
  // Without them the rects could still belong to the old shape.
  void Turn(const Shape& shape) {
    engine::Screen::SetSize(shape.width, shape.height);
    Step(2);
  }
  // Pixels a canvas unit of the title covers.
  float Scale() {
    // Screen rects are in pixels while the limits are in canvas units, so limits go through this
    // factor. With a canvas 1080 units high on a screen of 720 pixels it is 0.667, and the wrist's
    // 80 units become about 53 pixels.
    const engine::Canvas& canvas =
        *world().FindObject("Titlescreen")->GetComponent<engine::Canvas>();
    return static_cast<float>(engine::Screen::Height()) / canvas.Size().y;
  }
  std::vector<engine::WidgetInfo> VisibleButtons(const std::string& prefix) {
    std::vector<engine::WidgetInfo> found;
    for (const engine::WidgetInfo& w : engine::VisibleWidgets(world())) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. Callers end the prefix with a slash so that a panel whose name merely begins
      // the same is left out.
      if (w.kind == "Button" && w.path.rfind(prefix, 0) == 0) found.push_back(w);
    }
    return found;
  }
  Rect ScreenRectOf(const std::string& path) {
    engine::GameObject* object = engine::FindWidget(world(), path);
    EXPECT_NE(object, nullptr) << path;
    // A missing widget records a failure and yields an empty rect, so the remaining checks still
    // run. The object itself must carry a RectTransform.
    return object ? object->GetComponent<engine::RectTransform>()->ScreenRect() : Rect{};
  }
  // The panel's buttons lie inside the screen, apart, clear of its heading and of
  // the wrist's rest.
  void ExpectLaidOut(const std::string& panel, const std::string& heading) {
    const std::vector<engine::WidgetInfo> buttons = VisibleButtons("Titlescreen/" + panel + "/");
    // Without a minimum count, a wrong panel name would give an empty list and every check in the
    // loop below would pass unseen.
    EXPECT_GE(buttons.size(), 3u) << panel;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float rest = kWristRest * Scale();
    // An empty heading name means the panel has none to check; the empty rect is then never
    // compared.
    const Rect title =
        heading.empty() ? Rect{} : ScreenRectOf("Titlescreen/" + panel + "/" + heading);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Rect& r = buttons[i].screenRect;
      const std::string at = buttons[i].path + " " + Describe(r);
      // Half a pixel of slack absorbs rounding. The lower edge is missing here because the next
      // check, against the wrist's rest, is the stricter one: y grows upwards from the bottom.
      EXPECT_TRUE(r.x >= -0.5f && r.Max().x <= width + 0.5f && r.Max().y <= height + 0.5f) << at;
      EXPECT_GE(r.y, rest - 0.5f) << at << " lies where a wrist rests";
      if (!heading.empty()) {
        EXPECT_FALSE(Overlap(r, title)) << at << " covers the heading";
      }
      // Starting at i + 1 compares each pair once and never a button with itself.
      for (std::size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(Overlap(r, buttons[j].screenRect)) << at << " and " << buttons[j].path;
    }
  }
  // Each Delete shows, at least 32 canvas units from its card.
  void ExpectDeletesApartFromTheirCards() {
    for (const char* n : {"1", "2", "3"}) {
      // A failed ASSERT returns from this helper only; the test that called it carries on with the
      // next panel.
      ASSERT_NE(Visible(std::string("Titlescreen/Saveslots/Delete") + n), nullptr) << n;
      const Rect card = ScreenRectOf(std::string("Titlescreen/Saveslots/Slot") + n);
      const Rect remove = ScreenRectOf(std::string("Titlescreen/Saveslots/Delete") + n);
      // Each term is the distance on one side and is negative when the rects overlap in that
      // direction, so the largest is the real gap. A card spanning x 100 to 500 with a Delete
      // starting at 540 gives 40. For rects apart on both axes this is the larger axis gap, not
      // the diagonal.
      const float gap = std::max({card.x - remove.Max().x, remove.x - card.Max().x,
                                  card.y - remove.Max().y, remove.y - card.Max().y});
      EXPECT_GE(gap, 32.0f * Scale() - 0.5f) << "Delete" << n;
    }
  }
};

// Opens each panel in turn at each shape and measures it at rest, then does the same for the
// parental gate.
TEST_F(TitleShapesTest, EveryPanelsButtonsFitApartAndClearOfTheBottomAtEveryShape) {
  // Three games saved, so every Delete shows; the level select on Junior.
  for (int slot = 2; slot >= 0; --slot) {
    // Counting down leaves slot 0 as the current one, so the last level played, set after the
    // loop, belongs to a slot that has stars.
    GameManager::SetCurrentSaveSlot(slot);
    GameManager::SetStars(12, 1);
  }
  GameManager::SetLastLevelPlayed(12);
  WaitUntilInteractive();
  TitleScreen& title = Title();
  // The member pointer lets one loop open every panel, and also serves to recognise the save
  // slots, which need the extra Delete check.
  struct PanelCase {
    const char* name;
    void (TitleScreen::*open)();
    const char* heading;
  };
  const std::vector<PanelCase> panels = {
      {"Menu", &TitleScreen::GoToMenu, "Title"},
      {"Saveslots", &TitleScreen::GoToSaveslots, "Title"},
      {"Levelselect", &TitleScreen::GoToLevelSelect, "Difficulty"},
      {"Settings", &TitleScreen::GoToSettings, "Title"},
      {"Calm", &TitleScreen::ShowCalmSettings, "Title"}};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Turn(shape);
    for (const PanelCase& panel : panels) {
      (title.*panel.open)();
      // Both flags must clear, since the level grid can be busy apart from the title itself. Rects
      // are read only after that.
      StepUntil([&] { return !title.isBusy && !Grid().isBusy; });
      // Stops the whole test if another panel is open, because the measurements after it would be
      // of the wrong one.
      ASSERT_EQ(OpenPanel(), panel.name);
      ExpectLaidOut(panel.name, panel.heading);
      if (panel.open == &TitleScreen::GoToSaveslots) ExpectDeletesApartFromTheirCards();
    }
    // The gate opens over the last panel of the loop and gets a callback that does nothing. It is
    // closed again before the next shape, so that the panels are opened without it.
    title.parentalGate->Open([] {});
    Step(30);
    ExpectLaidOut("Gate", "");
    title.parentalGate->Close();
    Step(30);
  }
}

// Turns the device with the level select open, and checks that the rows and arrow keys change
// while the difficulty and captions do not.
TEST_F(TitleShapesTest, ATurnRelaysTheLevelSelectAndKeepsTheDifficultyShown) {
  GameManager::SetCurrentSaveSlot(0);
  for (int level = 24; level < 36; ++level) GameManager::SetStars(level, 2);
  // Levels count from 0 and the grid shows twelve, so level 24 is the first of difficulty 2 (24 /
  // 12), as the assertion below confirms.
  GameManager::SetLastLevelPlayed(24);
  WaitUntilInteractive();
  Title().GoToLevelSelect();
  StepUntil([&] { return !Grid().isBusy; });
  ASSERT_EQ(Grid().difficulty, 2);
  // Taken before the first turn, so that a relayout which reset the caption would show as a
  // difference.
  const std::string caption = Text("Levelselect/Difficulty");
  const std::string grid = "Titlescreen/Levelselect/Scroll/Content/Grid/";
  // Positive when a lies above b, because y grows upwards, and zero when they share a row.
  const auto rowsApart = [&](const char* a, const char* b) {
    return ScreenRectOf(grid + a).y - ScreenRectOf(grid + b).y;
  };
  // The button the down arrow leads to. Comparing its address with a named button proves it is
  // that very widget.
  const auto below = [&](const char* path) {
    return Button("Levelselect/Scroll/Content/Grid/" + std::string(path))
        .GetNavigation()
        .down.Get();
  };

  EXPECT_FLOAT_EQ(rowsApart("Level1", "Level6"), 0.0f) << "wide: six a row";
  EXPECT_EQ(below("Level1"), &Button("Levelselect/Scroll/Content/Grid/Level7"));
  // Upright, wide, upright again: the layout has to change both ways, not just once from its
  // starting shape.
  for (const Shape& shape : {Shape{768, 1024}, Shape{1280, 720}, Shape{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Turn(shape);
    const bool upright = shape.width < shape.height;
    // Both sides are booleans. Six a row puts Level5 beside Level1, a difference of 0; four a row
    // puts it at the start of the second row, below Level1.
    EXPECT_EQ(rowsApart("Level1", "Level5") > 0.0f, upright) << "four a row upright";
    EXPECT_FLOAT_EQ(rowsApart("Level1", "Level4"), 0.0f);
    EXPECT_EQ(below("Level1"), &Button(std::string("Levelselect/Scroll/Content/Grid/") +
                                       (upright ? "Level5" : "Level7")))
        << "the arrow keys follow the rows";
    EXPECT_EQ(Grid().difficulty, 2);
    EXPECT_EQ(Text("Levelselect/Difficulty"), caption);
    EXPECT_EQ(Text("Levelselect/Scroll/Content/Grid/Level12/Number"), "12");
    EXPECT_TRUE(Button("Levelselect/Scroll/Content/Grid/Level12").Interactable());
    // The whole grid shows in its view: nothing to scroll to.
    const Rect view = ScreenRectOf("Titlescreen/Levelselect/Scroll");
    // Twelve levels fill both layouts evenly, 2 rows of 6 or 3 of 4, so the first and last are
    // opposite corners and the others lie between them.
    for (const char* corner : {"Level1", "Level12"}) {
      const Rect level = ScreenRectOf(grid + corner);
      EXPECT_TRUE(level.x >= view.x && level.Max().x <= view.Max().x && level.y >= view.y &&
                  level.Max().y <= view.Max().y)
          << corner << " " << Describe(level) << " in " << Describe(view);
    }
  }
}

#ifndef __EMSCRIPTEN__
// A browser tab has no Quit: the browser closes it.
// A child who taps Menu in the puzzle and then taps on where Pause or Restart
// were must not quit the app.
TEST_F(TitleShapesTest, QuitSharesNoPlaceWithAnyButtonOfThePuzzle) {
  const std::vector<Shape> shapes = {{1280, 720}, {2400, 1080}, {1024, 768}, {768, 1024}};
  // Quit is measured at each shape while the title is still loaded, since the puzzle's scene is
  // opened afterwards. The index pairs each rect with its shape later on.
  std::vector<Rect> quits;
  for (const Shape& shape : shapes) {
    Turn(shape);
    quits.push_back(ScreenRectOf("Titlescreen/Menu/Quit"));
  }
  engine::Screen::SetSize(1280, 720);
  GameManager::SetCurrentSaveSlot(0);
  GameManager::level = 0;
  // The difficulty is derived from the level, so the level has to be set first.
  GameManager::difficulty = GameManager::GetDifficultyFromLevel();
  game::LoadingScreen::current->Show(0, GameManager::gameId);
  StepUntilScene(GameManager::gameId);
  StepUntil([] {
    // The current pointers are tested before use, as they may still be null while the scene
    // starts.
    return game::Brackenfold::current && game::Brackenfold::current->isReady &&
           game::GameUI::current && game::GameUI::current->canInteract;
  });
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    SCOPED_TRACE(std::to_string(shapes[s].width) + "x" + std::to_string(shapes[s].height));
    Turn(shapes[s]);
    // Every button of the puzzle's interface, those of its hidden popups too.
    std::vector<engine::Button*> buttons;
    world().FindObject("GameUI")->CollectComponentsInChildren(buttons, /*includeInactive=*/true);
    ASSERT_GE(buttons.size(), 4u);
    for (engine::Button* button : buttons) {
      const Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
      // Both rects are in pixels of the same shape, so they can be compared although they come
      // from different scenes.
      EXPECT_FALSE(Overlap(r, quits[s])) << engine::WidgetPath(button->Owner()) << " "
                                         << Describe(r) << " and Quit " << Describe(quits[s]);
    }
  }
}
#endif

}  // namespace
