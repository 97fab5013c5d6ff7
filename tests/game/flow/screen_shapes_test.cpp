// The flow's screens at every shape of screen, from a 4:3 tablet to a 21:9 phone
// and upright: the logo and the loading pictures cover the screen with their
// middle whole, "Loading..." lies on it, a story's caption and its skip button
// stay on it, and so does the message banner with every notice.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/text_layouter.h"
#include "engine/ui/text_widget.h"
#include "engine/ui/widget_paths.h"

#include "game/flow/loading_screen.h"
#include "game/flow/message_manager.h"
#include "game/flow/save_notices.h"
#include "game/flow/transition_game.h"
#include "game/state/game_manager.h"
#include "game/state/save_problems.h"
#include "game/state/translations.h"
#include "game/widgets/custom_image_sizer.h"
#include "tests/support/boot_fixture.h"

namespace {

using engine::Rect;
using game::GameManager;

// A screen size in pixels, with a name that labels the failures.
struct Shape {
  const char* name;
  int width;
  int height;
};
// Width over height runs from 0.45 for the upright phone to about 2.37 for the widest. The two
// upright shapes are the ones where a picture need not reach from top to bottom.
const std::vector<Shape> kShapes = {{"4:3", 1024, 768},   {"16:9", 1280, 720},
                                    {"20:9", 2400, 1080}, {"21:9", 2560, 1080},
                                    {"3:4", 768, 1024},   {"9:20", 1080, 2400}};

bool Upright(const Shape& shape) { return shape.width < shape.height; }

// In screen pixels, with a pixel of slack for rounding.
void ExpectOnScreen(const Rect& rect, const std::string& what) {
  constexpr float kSlack = 1.0f;
  EXPECT_GE(rect.x, -kSlack) << what;
  EXPECT_GE(rect.y, -kSlack) << what;
  EXPECT_LE(rect.x + rect.width, static_cast<float>(engine::Screen::Width()) + kSlack) << what;
  EXPECT_LE(rect.y + rect.height, static_cast<float>(engine::Screen::Height()) + kSlack) << what;
}

// The reverse of ExpectOnScreen: the rect has to reach both side edges and may hang over them, so
// a picture larger than the screen passes. A gap of up to one pixel is put down to rounding.
void ExpectCoversAcross(const Rect& rect, const std::string& what) {
  EXPECT_LE(rect.x, 1.0f) << what;
  EXPECT_GE(rect.x + rect.width, static_cast<float>(engine::Screen::Width()) - 1.0f) << what;
}

void ExpectCoversUpAndDown(const Rect& rect, const std::string& what) {
  EXPECT_LE(rect.y, 1.0f) << what;
  EXPECT_GE(rect.y + rect.height, static_cast<float>(engine::Screen::Height()) - 1.0f) << what;
}

// Only for objects that carry a RectTransform: the pointer is not checked.
const engine::RectTransform& RectOf(const engine::GameObject& object) {
  return *object.GetComponent<engine::RectTransform>();
}

// Takes a running game through the shapes without rebuilding the world between them, so the layout
// has to follow a change of size while a screen is up. An ASSERT in one of the helpers ends only
// that helper, not the test that called it.
class ScreenShapesTest : public testing_support::BootFixture {
 protected:
  // The screen size is static and outlives the test, so it is put back for the next one.
  void TearDown() override {
    BootFixture::TearDown();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
  }

  game::LoadingScreen& Loading() { return *game::LoadingScreen::current; }

  // The step lets the layout take up the new size; rects read before it could still be those of
  // the last shape.
  void Turn(const Shape& shape) {
    engine::Screen::SetSize(shape.width, shape.height);
    Step();
  }

  // A screen covers the screen: its sky all over, its ground over the lower half,
  // and its picture across and, on a wide screen, from top to bottom, with the
  // part it keeps on screen.
  static void ExpectCovered(const engine::GameObject& screen, const char* picture,
                            const Shape& shape) {
    const std::string name = screen.Name() + " at " + shape.name;
    const Rect sky = RectOf(screen).ScreenRect();
    ExpectCoversAcross(sky, name + ": its sky");
    ExpectCoversUpAndDown(sky, name + ": its sky");
    const engine::GameObject* groundObject = screen.FindChild("Ground");
    ASSERT_NE(groundObject, nullptr) << name;
    const Rect ground = RectOf(*groundObject).ScreenRect();
    ExpectCoversAcross(ground, name + ": its ground");
    EXPECT_LE(ground.y, 1.0f) << name;
    EXPECT_NEAR(ground.height * 2.0f, sky.height, 1.0f) << name;
    const engine::GameObject* pictureObject = screen.FindChild(picture);
    ASSERT_NE(pictureObject, nullptr) << name;
    const Rect shown = RectOf(*pictureObject).ScreenRect();
    ExpectCoversAcross(shown, name + ": its picture");
    // On an upright screen the picture may end short of the top and bottom edges, where the sky
    // and the ground have to fill in.
    if (!Upright(shape)) ExpectCoversUpAndDown(shown, name + ": its picture");
    ExpectOnScreen(KeptPart(*pictureObject), name + ": the part its picture keeps");
  }

  void ExpectScreenCovers(const Shape& shape) {
    const engine::GameObject* screen = Loading().ScreenInPlace();
    ASSERT_NE(screen, nullptr);
    ExpectCovered(*screen, "Picture", shape);
  }

  // Turns the part of the picture to be kept, given in units of kPictureSize, into screen pixels.
  // One scale taken from the width serves both directions, which holds as long as the picture
  // keeps its proportions. Shown at 1.5 times its size, a part at x 100 and 200 wide starts 150
  // pixels in and is 300 wide.
  static Rect KeptPart(const engine::GameObject& picture) {
    const auto* sizer = picture.GetComponent<game::CustomImageSizer>();
    EXPECT_TRUE(sizer && sizer->keep);
    // The empty rect would pass as being on screen, so the expectation above is what reports a
    // missing sizer or part.
    if (!sizer || !sizer->keep) return {};
    const Rect shown = RectOf(picture).ScreenRect();
    const float scale = shown.width / game::CustomImageSizer::kPictureSize.x;
    return {shown.x + sizer->keep->x * scale, shown.y + sizer->keep->y * scale,
            sizer->keep->width * scale, sizer->keep->height * scale};
  }

  // A text laid out as the drawer lays it out: inside its box, at the least size
  // or larger, and its box on screen.
  void ExpectTextWhole(const engine::GameObject& label, const std::string& text,
                       const std::string& what) {
    const auto* widget = label.GetComponent<engine::TextWidget>();
    ASSERT_NE(widget, nullptr) << what;
    const engine::RectTransform& rect = RectOf(label);
    const Rect box = rect.GetRect();
    // Loaded once and shared by later calls, as texts are measured for many shapes and languages.
    static const std::shared_ptr<const engine::Font> font =
        engine::Font::FromFile(BRACKENFOLD_SOURCE_DIR "/assets/fonts/Andika-Regular.ttf");
    ASSERT_NE(font, nullptr);
    engine::TextLayouter layouter;
    // Box and text are measured in the rect's own units here; only the last check is in screen
    // pixels.
    const engine::TextLayoutResult laid =
        layouter.Layout(widget->Style(font), text, box.width, box.height, 1.0f);
    EXPECT_LE(laid.size.x, box.width + 0.5f) << what << ": " << text;
    EXPECT_LE(laid.size.y, box.height + 0.5f) << what << ": " << text;
    EXPECT_GE(laid.fontSize, engine::TextWidget::kLeastFontSize) << what << ": " << text;
    ExpectOnScreen(rect.ScreenRect(), what);
  }

  // The word belongs to the overlay and not to the screen in place, so one path finds it whichever
  // picture is up.
  void ExpectLoadingCaptionWhole(const Shape& shape) {
    const engine::GameObject* caption = engine::FindWidget(world(), "LoadingScreen/LoadingIcon");
    ASSERT_NE(caption, nullptr);
    ExpectTextWhole(*caption, caption->GetComponent<engine::TextWidget>()->Text(),
                    std::string("Loading... at ") + shape.name);
  }
};

TEST_F(ScreenShapesTest, TheLogoCoversEveryShapeWithItsNameWholeAndLoadingOnScreen) {
  StepUntil([&] { return Loading().isReady; });
  ASSERT_EQ(Loading().ScreenInPlace()->Name(), "LogoScreen");
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Turn(shape);
    ExpectScreenCovers(shape);
    ExpectLoadingCaptionWhole(shape);
  }
}

TEST_F(ScreenShapesTest, EveryLoadingPictureAndTheDefaultScreenCoverEveryShape) {
  world().RegisterScene("Next", [](engine::World&) {});
  StepUntilScene("Titlescreen");
  StepUntilTheLogoIsGone();
  for (const int picture : {0, 1, 2, 3, 4, game::LastLoadingScreen::kDefault}) {
    SCOPED_TRACE(picture);
    const std::string name = picture == game::LastLoadingScreen::kDefault
                                 ? "DefaultScreen"
                                 : "LoadingPicture" + std::to_string(picture);
    Loading().Show(picture, "Next");
    // The name is part of the condition because the previous screen may still be in place right
    // after Show, with its own fade at rest.
    StepUntil([&] {
      const engine::GameObject* screen = Loading().ScreenInPlace();
      return screen && screen->Name() == name && !Loading().IsFading();
    });
    ASSERT_EQ(Loading().ScreenInPlace()->Name(), name);
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(shape.name);
      Turn(shape);
      ExpectScreenCovers(shape);
      ExpectLoadingCaptionWhole(shape);
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    Loading().Hide();
    // The next show has to start from a hidden overlay; over a visible one it would switch without
    // a fade.
    StepUntil([&] { return !Loading().IsFading(); });
  }
}

// In German, whose captions are the longest: each of a story's captions whole, the
// skip button on screen and clear of the bottom edge where a hand rests.
TEST_F(ScreenShapesTest, AStorysCaptionsAndItsSkipButtonStayOnEveryShape) {
  StepUntilScene("Titlescreen");
  StepUntilTheLogoIsGone();
  game::Translations::SetLanguage(15);
  for (const int difficulty : {0, 3}) {
    SCOPED_TRACE(difficulty);
    // The first level of the difficulty, the kind that is entered through the story. With twelve
    // levels each, difficulty 3 starts at level 36.
    GameManager::level = difficulty * GameManager::LevelsPerDifficulty();
    GameManager::difficulty = difficulty;
    game::TransitionGame& story = *game::TransitionGame::current;
    story.FadeIn(0, false, true);
    // The skip button is measured below, so the story has to have reached the point where it can
    // be skipped.
    StepUntil([&] { return story.ReadyToSkip(); });
    engine::GameObject* screen = story.CurrentScreen();
    ASSERT_NE(screen, nullptr);
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(shape.name);
      Turn(shape);
      const engine::GameObject* captions = screen->FindChild("Captions");
      ASSERT_NE(captions, nullptr);
      ExpectOnScreen(RectOf(*captions).ScreenRect(), "the caption band");
      // All captions are measured at every shape, without playing the story through to each of
      // them.
      for (std::size_t i = 0; i < captions->ChildCount(); ++i) {
        const engine::GameObject& caption = *captions->GetChild(i);
        ExpectTextWhole(caption, caption.GetComponent<engine::TextWidget>()->Text(),
                        caption.Name());
      }
      ExpectCovered(*screen, "Stage", shape);
      const engine::RectTransform& skip = RectOf(story.skipButton->Owner());
      ExpectOnScreen(skip.ScreenRect(), "the skip button");
      // Pixels per layout unit, from the button's width in both measures: 300 units shown 200
      // pixels wide would give 0.667, so the 80 units of clearance would come to about 53 pixels.
      const float unit = skip.ScreenRect().width / skip.GetRect().width;
      EXPECT_GE(skip.ScreenRect().y, 80.0f * unit) << "the skip button, over the bottom edge";
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    story.Hide();
    StepUntil([&] { return !story.IsFading(); });
  }
}

// The message banner lies on every shape and holds every notice, in every language.
TEST_F(ScreenShapesTest, TheMessageBannerHoldsEveryNoticeOnEveryShape) {
  StepUntilScene("Titlescreen");
  const engine::GameObject* banner = engine::FindWidget(world(), "MessageManager/Banner");
  const engine::GameObject* label = engine::FindWidget(world(), "MessageManager/Banner/Message");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(label, nullptr);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Turn(shape);
    // The banner rests out of sight, so a message has to bring it in. It stays for 4 s and a
    // further shape takes only a frame or two, so on the later shapes the first message is still
    // up, the call is dropped and the wait ends at once.
    game::MessageManager::current->ShowMessage("Shape", false);
    StepUntil([] { return game::MessageManager::current->SlidIn() == 1.0f; });
    ExpectOnScreen(RectOf(*banner).ScreenRect(), "the banner");
    for (const int language : {9, 10, 14, 15, 34}) {
      game::Translations::SetLanguage(language);
      for (const game::SaveProblem problem :
           {game::SaveProblem::CannotSave, game::SaveProblem::HeldElsewhere,
            game::SaveProblem::OpenInOtherTab}) {
        // The notices are laid out in the label's box without being shown, so none has to wait for
        // the popup to be free.
        ExpectTextWhole(*label,
                        game::Translations::GetStringValue(game::SaveNotices::NoticeKey(problem)),
                        "the notice");
      }
    }
  }
}

}  // namespace
