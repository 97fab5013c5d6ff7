// The save slots' delete buttons, at every shape of screen: apart from their
// cards and clear of the bottom edge, where a small child's wrist rests.

#include <string>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_paths.h"

#include "game/state/game_manager.h"
#include "tests/game/ui/title_fixture.h"

namespace {

using game::GameManager;

// Opens the booted title once for each screen size listed at the end and measures, in canvas
// units, how far each delete button lies below its card and above the screen's bottom edge. The
// fixture sets the size before the title is reached and puts the default back afterwards. Scale()
// turns the pixels that Visible() reports into the units the limits are given in.
struct ScreenSize {
  int width;
  int height;
};

class SaveslotCardsTest : public title_test::TitleScreenTest,
                          public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    TitleScreenTest::SetUp();
  }
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    TitleScreenTest::TearDown();
  }
  // Screen pixels to the canvas's reference units.
  float Scale() {
    return engine::FindWidget(world(), "Titlescreen/Saveslots/Slot1")
        ->GetComponent<engine::RectTransform>()
        ->RootCanvas()
        ->ScaleFactor();
  }
};

TEST_P(SaveslotCardsTest, EachDeleteButtonKeeps32FromItsCardAnd80FromTheBottom) {
  for (int slot = 0; slot < 3; ++slot) {
    GameManager::SetCurrentSaveSlot(slot);
    // One star puts each slot in use; an unused slot shows no delete button.
    GameManager::SetStars(0, 1);
  }
  WaitUntilInteractive();
  Title().GoToSaveslots();
  Step();
  const float scale = Scale();
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const engine::WidgetInfo* card = Visible("Titlescreen/Saveslots/Slot" + n);
    ASSERT_NE(card, nullptr);
    // Copied out, since the next Visible() call refills the list that card points into.
    const engine::Rect cardRect = card->screenRect;
    const engine::WidgetInfo* remove = Visible("Titlescreen/Saveslots/Delete" + n);
    ASSERT_NE(remove, nullptr);
    const engine::Rect deleteRect = remove->screenRect;
    // The y axis points up: this is the card's lower edge less the button's top edge, so at a
    // scale of 0.5 a gap of 16 pixels just passes.
    EXPECT_GE((cardRect.y - deleteRect.Max().y) / scale, 32.0f) << n;
    EXPECT_GE(deleteRect.y / scale, 80.0f) << n;
    EXPECT_LE(cardRect.Max().y, static_cast<float>(engine::Screen::Height())) << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SaveslotCardsTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720},
                                           ScreenSize{2400, 1080}, ScreenSize{2560, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
