// The Chromebook input definition as shipped, and its receivers' registration.

#include "game/input/nookwell_controls.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/paths.h"

#include "tests/support/log_capture.h"

namespace {

using engine::InputActionPhase;
using game::NookwellControls;

TEST(NookwellControlsTest, TheShippedDefinitionHasTheTapItsBindingAndTheChromebookScheme) {
  // Capturing starts before the definition is loaded, so the empty log checked at the end covers
  // loading as well as every lookup.
  testing_support::LogCapture log;
  const auto controls = NookwellControls::Create();
  ASSERT_TRUE(controls);
  EXPECT_EQ(controls->Asset()->Name(), "Nookwell Controls");
  const auto nookwell = controls->Nookwell();
  // Stops the test here if either is null, since both are dereferenced below.
  ASSERT_TRUE(nookwell.Get() && nookwell.ChromebookTouchPadTap());
  EXPECT_EQ(nookwell.Get()->Name(), "Nookwell");
  EXPECT_EQ(nookwell.Get()->Id(), "3e07f07d-9548-4a3c-956b-b865e9494b91");
  const engine::InputAction& tap = *nookwell.ChromebookTouchPadTap();
  EXPECT_EQ(tap.Name(), "ChromebookTouchPadTap");
  EXPECT_EQ(tap.Id(), "c4413a0b-8a42-4e6a-bad6-c316bbf63cc4");
  EXPECT_EQ(tap.Type(), engine::InputActionType::Value);
  // Compares addresses: the lookup by id must give the very action the map holds, not an equal
  // one.
  EXPECT_EQ(controls->FindAction("c4413a0b-8a42-4e6a-bad6-c316bbf63cc4"), &tap);

  const std::vector<engine::InputBinding> bindings = controls->Bindings();
  // An assertion rather than an expectation, because bindings[0] is read next.
  ASSERT_EQ(bindings.size(), 1u);
  EXPECT_EQ(bindings[0].id, "d8abc50e-5daf-4bb3-9f5e-5f93ba8a7abc");
  EXPECT_EQ(bindings[0].path, "<Pointer>/primaryTouch");
  EXPECT_EQ(bindings[0].groups, "Chromebook");
  EXPECT_EQ(bindings[0].action, "ChromebookTouchPadTap");

  const engine::InputControlScheme* scheme = controls->ChromebookScheme();
  ASSERT_NE(scheme, nullptr);
  EXPECT_EQ(scheme->name, "Chromebook");
  EXPECT_EQ(scheme->bindingGroup, "Chromebook");
  EXPECT_TRUE(scheme->deviceRequirements.empty());
  EXPECT_EQ(controls->ChromebookScheme(), scheme) << "the index is kept";
  EXPECT_TRUE(log.Lines().empty());
}

TEST(NookwellControlsTest, ADefinitionWithoutTheTapIsOneErrorAndNothing) {
  std::ifstream in(engine::Paths::AssetsPath() / NookwellControls::kAssetFile);
  std::ostringstream text;
  text << in.rdbuf();
  std::string renamed = text.str();
  // 23 is the 21 letters of the name plus its two quotes. If the text were not found, replace()
  // would throw on the npos position, so the test cannot go on with an unchanged definition.
  renamed.replace(renamed.find("\"ChromebookTouchPadTap\""), 23, "\"Tap\"");
  // The first definition is whole but for the action's name; the second has a number in place of
  // the maps. The log is captured anew for each, so each must give exactly one error.
  for (const std::string& definition : {renamed, std::string("{\"maps\": 3}")}) {
    testing_support::LogCapture log;
    EXPECT_EQ(NookwellControls::FromJson(definition), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Nookwell Controls"));
  }
}

// Keeps the phase of every callback, so tests can tell both how often a receiver was called and in
// what order.
class TapRecorder : public game::INookwellActions {
 public:
  void OnChromebookTouchPadTap(const engine::InputAction::CallbackContext& context) override {
    phases.push_back(context.phase);
  }
  std::vector<InputActionPhase> phases;
};

TEST(NookwellControlsTest, ReceiversAreAddedOnceRemovedAndReplaced) {
  // Declared before the controls so that it is destroyed after them.
  engine::InputSystem system;
  const auto controls = NookwellControls::Create();
  ASSERT_TRUE(controls);
  const auto nookwell = controls->Nookwell();
  nookwell.Enable();
  TapRecorder first;
  TapRecorder second;
  // Press and release each get their own update. Together they give one receiver the three phases
  // listed below.
  const auto tap = [&system] {
    system.TouchDown(0, {3, 4});
    system.Update();
    system.TouchUp(0);
    system.Update();
  };
  const std::vector<InputActionPhase> oneTap = {
      InputActionPhase::Started, InputActionPhase::Performed, InputActionPhase::Cancelled};

  // Added twice, the receiver must still get three phases per tap, not six; the null receiver must
  // change nothing.
  nookwell.AddCallbacks(&first);
  nookwell.AddCallbacks(&first);
  nookwell.AddCallbacks(nullptr);
  tap();
  EXPECT_EQ(first.phases, oneTap);

  // With the first receiver removed its count stays at 3, and only the second hears this tap.
  nookwell.AddCallbacks(&second);
  nookwell.RemoveCallbacks(&first);
  tap();
  EXPECT_EQ(first.phases.size(), 3u);
  EXPECT_EQ(second.phases, oneTap);

  // Setting a receiver drops those already there: the first grows from 3 to 6 while the second
  // stays at 3.
  nookwell.SetCallbacks(&first);
  tap();
  EXPECT_EQ(first.phases.size(), 6u);
  EXPECT_EQ(second.phases.size(), 3u);

  // The handle taken earlier now yields null, and adding a receiver through it has no effect: the
  // total stays at 6 + 3 = 9.
  controls->Dispose();
  EXPECT_EQ(nookwell.Get(), nullptr);
  nookwell.AddCallbacks(&second);
  tap();
  EXPECT_EQ(first.phases.size() + second.phases.size(), 9u);
}

}  // namespace
