/*
 * Builds a popup over a backdrop, varies it case by case and asks the world's event system which
 * object a point at the screen's centre reaches. Build makes the objects and stores pointers to
 * them; the changes and checks go through those pointers, so each test calls it first. The later
 * tests read the combined state of nested canvas groups, then move the mouse along a path and
 * compare running totals of enter and exit calls after each frame.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handler.h"

#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

// A full-screen backdrop on canvas 0 and, over it on canvas 1, a popup whose
// panel holds an OK button: each level has a group of its own.
class HitTest : public ui_tests::UiFixture {
 protected:
  // Every image is centred on its parent, so {960, 540} lies inside all of them: the panel spans x
  // 560 to 1360 and the button 860 to 1060. Drawing order and switches alone then decide the hit.
  void Build() {
    engine::Canvas& back = engine::CreateCanvas(world(), "Back", 0);
    backdrop = &ImageAt(back.Owner(), "Backdrop", {1920, 1080}).Owner();
    front = &engine::CreateCanvas(world(), "Front", 1);
    outer = &front->Owner().AddComponent<CanvasGroup>();
    panel = &ImageAt(front->Owner(), "Panel", {800, 600}).Owner();
    inner = &panel->AddComponent<CanvasGroup>();
    ok = &ButtonAt(*panel, "Ok", {200, 120});
  }
  [[nodiscard]] std::string HitAtCentre() {
    const GameObject* hit = engine::EventSystem::Of(world()).Raycast({960, 540});
    return hit ? hit->Name() : "nothing";
  }

 public:
  GameObject* backdrop = nullptr;
  engine::Canvas* front = nullptr;
  CanvasGroup* outer = nullptr;
  GameObject* panel = nullptr;
  CanvasGroup* inner = nullptr;
  engine::Button* ok = nullptr;
};

TEST_F(HitTest, ThePointerStopsAtTheTopmostTargetThatBlocksIt) {
  struct Case {
    const char* name;
    std::function<void(HitTest&)> change;
    const char* hit;
    // Checked apart from the hit, since a button that is off can still stop the pointer, and one
    // that is on can lie out of its reach.
    bool okInteractable;
  };
  const Case cases[] = {
      {"the button on top", [](HitTest&) {}, "Ok", true},
      {"a faded popup still blocks", [](HitTest& t) { t.outer->SetAlpha(0.0f); }, "Ok", true},
      {"the outer group lets the pointer through",
       [](HitTest& t) { t.outer->SetBlocksInput(false); }, "Backdrop", true},
      {"the inner group lets it through its panel",
       [](HitTest& t) { t.inner->SetBlocksInput(false); }, "Backdrop", true},
      {"a group not interactable still blocks, and its button is off",
       [](HitTest& t) { t.outer->SetInteractable(false); }, "Ok", false},
      {"a disabled group counts for nothing",
       [](HitTest& t) {
         // Switched off before it is disabled, so the button is interactable again only if the
         // disabled group is left out.
         t.outer->SetInteractable(false);
         t.outer->SetEnabled(false);
       },
       "Ok", true},
      {"a button that is no raycast target leaves its panel",
       [](HitTest& t) { t.ok->GetComponent<engine::Image>()->SetRaycastTarget(false); }, "Panel",
       true},
      {"an inactive button leaves its panel", [](HitTest& t) { t.ok->Owner().SetActive(false); },
       "Panel", false},
      {"a lower sort order puts the popup under the backdrop",
       [](HitTest& t) { t.front->SetSortOrder(-1); }, "Backdrop", true},
      {"a later sibling is drawn, and hit, over an earlier one",
       [](HitTest& t) {
         // Added after the button under the same panel, and at 400x400 large enough to hide its
         // 200x120.
         ImageAt(*t.panel, "Cover", {400, 400});
       },
       "Cover", true},
      {"an earlier sibling lies under",
       [](HitTest& t) {
         ImageAt(*t.panel, "Cover", {400, 400}).Owner().SetSiblingIndex(0);
       },
       "Ok", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world keeps one case's change out of the next. The stored pointers still name the
    // old world's objects until Build sets them again, so the change must come after it.
    RestartWorld();
    OpenEmptyScene();
    Build();
    c.change(*this);
    EXPECT_EQ(HitAtCentre(), c.hit);
    EXPECT_EQ(ok->IsInteractable(), c.okInteractable);
  }
}

TEST_F(HitTest, NestedGroupsMultiplyOpacityAndCombineTheirSwitches) {
  Build();
  outer->SetAlpha(0.5f);
  inner->SetAlpha(0.4f);
  inner->SetInteractable(false);
  const engine::GroupState state = CanvasGroup::Resolve(ok->Owner());
  // 0.5 * 0.4 = 0.2. A switch is on only if both groups leave it on, so the inner group alone
  // turns interactable off.
  EXPECT_FLOAT_EQ(state.opacity, 0.2f);
  EXPECT_FALSE(state.interactable);
  EXPECT_TRUE(state.blocksInput);
  outer->SetBlocksInput(false);
  EXPECT_FALSE(CanvasGroup::Resolve(ok->Owner()).blocksInput);
  EXPECT_TRUE(CanvasGroup::Resolve(*backdrop).interactable) << "groups elsewhere do not reach it";
}

// Counts what the event system tells the object it sits on, as a pointer-shape
// changer would.
class HoverCounter final : public engine::Component, public engine::PointerHandler {
 public:
  void OnPointerEnter(const engine::PointerEventData&) override { ++enters; }
  void OnPointerExit(const engine::PointerEventData&) override { ++exits; }
  int enters = 0;
  int exits = 0;
};

// Moving from the panel onto its button keeps the panel entered; leaving both
// exits the button first and then the panel, each once.
TEST_F(HitTest, EnterAndExitReachEveryObjectFromTheHitUpOncePerCrossing) {
  Build();
  auto& onPanel = panel->AddComponent<HoverCounter>();
  auto& onOk = ok->Owner().AddComponent<HoverCounter>();
  // Outside, panel, button, panel, outside: {960, 800} is within the panel's y range of 240 to 840
  // but above the button's 480 to 600. The arrays below hold totals so far, not the calls of one
  // step.
  const engine::Vector2 path[] = {{100, 100}, {960, 800}, {960, 540}, {960, 760}, {100, 100}};
  const int panelEnters[] = {0, 1, 1, 1, 1};
  const int panelExits[] = {0, 0, 0, 0, 1};
  const int okEnters[] = {0, 0, 1, 1, 1};
  const int okExits[] = {0, 0, 0, 1, 1};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    SCOPED_TRACE(i);
    world().Input().MouseMove(path[i]);
    Step();
    EXPECT_EQ(onPanel.enters, panelEnters[i]);
    EXPECT_EQ(onPanel.exits, panelExits[i]);
    EXPECT_EQ(onOk.enters, okEnters[i]);
    EXPECT_EQ(onOk.exits, okExits[i]);
  }
}

}  // namespace
