/*
 * Checks two ways of reaching interface objects by name: slash-joined paths that start at the
 * canvas, and the child paths an animator's curves use. The first test builds a small menu, looks
 * its objects up by path and then lists the visible widgets as the menu's group alpha changes. The
 * second starts a one-state controller on a canvas and reads the animated values back from the
 * components after fifteen steps.
 */
#include "engine/ui/widget_paths.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_widget.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

class WidgetPathsTest : public ui_tests::UiFixture {};

TEST_F(WidgetPathsTest, WidgetsAreNamedAndFoundByTheirPathFromTheCanvas) {
  engine::GameObject& root = engine::CreateCanvas(world(), "Titlescreen").Owner();
  engine::RectTransform& menu = Rect(root, "Menu", {800, 600});
  engine::Button& play = ButtonAt(menu.Owner(), "Play", {300, 160});
  Rect(play.Owner(), "Label", {300, 160}).Owner().AddComponent<engine::TextWidget>("Play!");
  Rect(menu.Owner(), "Spacer", {10, 10});  // no widget component: not a widget

  EXPECT_EQ(engine::WidgetPath(play.Owner()), "Titlescreen/Menu/Play");
  EXPECT_EQ(engine::FindWidget(world(), "Titlescreen/Menu/Play"), &play.Owner());
  EXPECT_EQ(engine::WidgetKind(play.Owner()), "Button");
  EXPECT_EQ(engine::FindWidget(world(), "Titlescreen/Menu/Nothing"), nullptr);
  // The spacer exists under the menu, so a null result here comes from its missing widget
  // component, not from a wrong path.
  EXPECT_EQ(engine::FindWidget(world(), "Titlescreen/Menu/Spacer"), nullptr);
  EXPECT_EQ(engine::FindWidget(world(), "Elsewhere/Menu/Play"), nullptr);

  menu.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  const std::vector<engine::WidgetInfo> widgets = engine::VisibleWidgets(world());
  // The two entries are the button and its label. The menu and the spacer carry no widget
  // component and are not counted.
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].path, "Titlescreen/Menu/Play");
  EXPECT_EQ(widgets[0].text, "Play!") << "a button shows its label's text";
  EXPECT_FLOAT_EQ(widgets[0].opacity, 0.5f);
  EXPECT_TRUE(widgets[0].interactable);
  // The button is centred at (960, 540), so its corner is at 960 - 150 = 810 and 540 - 80 = 460.
  EXPECT_EQ(widgets[0].screenRect, (engine::Rect{810, 460, 300, 160}));
  EXPECT_EQ(widgets[1].kind, "Text");

  menu.Owner().GetComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_TRUE(engine::VisibleWidgets(world()).empty()) << "a faded menu shows nothing";
}

// Clips drive the interface's values by the same child paths as any other.
TEST_F(WidgetPathsTest, AnAnimatorDrivesAnchoredPositionGroupAlphaAndImageColour) {
  auto clip = std::make_shared<engine::AnimationClip>("SlideIn");
  clip->SetCurve("Panel", "anchoredPosition.x", engine::AnimationCurve::Linear(0, -400, 1, 0));
  // The empty path means the animator's own object, here the canvas root that carries the group.
  clip->SetCurve("", "alpha", engine::AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("Panel", "color.g", engine::AnimationCurve::Linear(0, 1, 1, 0));
  auto controller = std::make_shared<engine::AnimatorController>("Popup");
  controller->AddState({.name = "Show", .clip = clip});

  engine::GameObject& root = engine::CreateCanvas(world(), "Popup").Owner();
  auto& group = root.AddComponent<engine::CanvasGroup>();
  engine::Image& panel = ImageAt(root, "Panel", {400, 300}, {0, 50});
  root.AddComponent<engine::Animator>().SetController(controller);
  Step(15);  // half a second in
  const float t = 0.5f;
  EXPECT_NEAR(panel.GetComponent<engine::RectTransform>()->AnchoredPosition().x, -400 + 400 * t,
              1e-3f);
  // No curve names y or red, so both must keep the values they had before the animator ran.
  EXPECT_EQ(panel.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 50.0f);
  EXPECT_NEAR(group.Alpha(), t, 1e-4f);
  EXPECT_NEAR(panel.GetColor().g, 1 - t, 1e-4f);
  EXPECT_EQ(panel.GetColor().r, 1.0f);
}

}  // namespace
