/*
 * Checks how a BrackenfoldInput is read from its JSON definition and how its touch map reports to
 * receivers. FromJson gives nothing for a text that lacks a map or an action, while Create reads
 * the asset file and falls back on a built-in copy, so the tests tell the two apart by result and
 * by the one logged error. The callback tests then run presses through an InputSystem and count
 * the calls that receivers get, also after they are removed, replaced, or the input is disposed.
 */
#include "game/puzzle/brackenfold_input.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/platform/paths.h"

#include "tests/support/log_capture.h"
#include "tests/support/platform_limits.h"
#include "tests/support/temp_assets.h"

namespace {

using game::BrackenfoldInput;

// Looks under the assets path in force at the call, so a test that makes a TempAssets takes this
// text first.
std::string ShippedText() {
  std::ifstream in(engine::Paths::AssetsPath() / BrackenfoldInput::kAssetFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Changes the first match alone. A missing pattern fails the test but hands the text back
// unchanged, since replace would throw for a position of npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(BrackenfoldInputTest, ReadsTheShippedDefinitionWithBothMapsAndTheirActions) {
  testing_support::LogCapture log;
  const auto input = BrackenfoldInput::Create();
  ASSERT_TRUE(input);
  auto pc = input->BrackenfoldPC();
  auto touch = input->BrackenfoldTouch();
  // Stops the test here if a view is empty, because the lines below dereference all four pointers.
  ASSERT_TRUE(pc.Get() && touch.Get() && pc.Click() && touch.Tap());
  EXPECT_EQ(pc.Get()->Id(), "569f630a-d068-4fc8-bc3a-97ec43ae3572");
  EXPECT_EQ(pc.Click()->Id(), "13ad1783-c187-4638-8069-2a2407f42cb4");
  EXPECT_EQ(touch.Get()->Id(), "6f43e9ff-3a0e-4268-8724-7566149abeda");
  EXPECT_EQ(touch.Tap()->Id(), "24a960f4-f38d-4933-83ce-aeb2b494c176");
  // Looking an action up by its id must give the very object the view returns, not a copy.
  EXPECT_EQ(input->FindAction("24a960f4-f38d-4933-83ce-aeb2b494c176"), touch.Tap());
  EXPECT_EQ(input->Actions(), (std::vector<engine::InputAction*>{pc.Click(), touch.Tap()}));
  EXPECT_TRUE(input->Contains(pc.Click()));
  EXPECT_EQ(input->Bindings().size(), 2u);
  EXPECT_TRUE(input->ControlSchemes().empty());
  EXPECT_FALSE(pc.Enabled() || touch.Enabled()) << "a new definition starts switched off";
  EXPECT_TRUE(log.Lines().empty());
}

TEST(BrackenfoldInputTest, ADefinitionThatLacksAMapOrActionIsLoggedAndGivesNothing) {
  const std::string shipped = ShippedText();
  // Each case renames one required name or cuts the text in half, so one error naming that very
  // part is expected.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Replaced(shipped, "\"BrackenfoldPC\"", "\"Pointer\""), "action map 'BrackenfoldPC'"},
      {Replaced(shipped, "\"BrackenfoldTouch\"", "\"Touch\""), "action map 'BrackenfoldTouch'"},
      {Replaced(shipped, "\"name\": \"Click\"", "\"name\": \"Press\""),
       "action 'BrackenfoldPC/Click'"},
      {Replaced(shipped, "\"name\": \"Tap\"", "\"name\": \"Touch\""),
       "action 'BrackenfoldTouch/Tap'"},
      {shipped.substr(0, shipped.size() / 2), "cannot be read"},
  };
  for (const auto& [text, fragment] : cases) {
    testing_support::LogCapture log;
    EXPECT_FALSE(BrackenfoldInput::FromJson(text));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << fragment;
    EXPECT_TRUE(log.Contains(fragment)) << fragment;
  }
}

TEST(BrackenfoldInputTest, AShippedDefinitionThatCannotBeUsedGivesWayToTheBuiltInOneWithOneError) {
  const std::string shipped = ShippedText();
  const struct {
    const char* what;
    std::string text;  // empty: no file at all
    const char* reason;
  } cases[] = {
      {"damaged", shipped.substr(0, shipped.size() / 2), "cannot be read"},
      {"without Click", Replaced(shipped, "\"name\": \"Click\"", "\"name\": \"Press\""),
       "action 'BrackenfoldPC/Click'"},
      {"without the touch map", Replaced(shipped, "\"BrackenfoldTouch\"", "\"Touch\""),
       "action map 'BrackenfoldTouch'"},
      {"missing", "", "there is no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew for each case, so a file written for one case is not found by the next.
    testing_support::TempAssets assets;
    const std::filesystem::path file = assets.Root() / BrackenfoldInput::kAssetFile;
    std::filesystem::create_directories(file.parent_path());
    if (!c.text.empty()) std::ofstream(file) << c.text;
    testing_support::LogCapture log;
    const auto input = BrackenfoldInput::Create();
    ASSERT_TRUE(input);
    // Both actions are there even in the case without Click, so the built-in definition replaces
    // the damaged one as a whole.
    ASSERT_TRUE(input->BrackenfoldPC().Click() && input->BrackenfoldTouch().Tap());
    EXPECT_EQ(input->BrackenfoldTouch().Tap()->Id(), "24a960f4-f38d-4933-83ce-aeb2b494c176");
    EXPECT_EQ(input->Bindings().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_TRUE(log.Contains("the built-in copy of the shipped definition is used instead"));
  }
}

TEST(BrackenfoldInputTest, APipeInPlaceOfTheShippedDefinitionDoesNotHoldUpTheStart) {
  SKIP_WITHOUT_PIPES();
  testing_support::TempAssets assets;
  const std::filesystem::path file = assets.Root() / BrackenfoldInput::kAssetFile;
  std::filesystem::create_directories(file.parent_path());
  // Opening a pipe for reading waits until someone opens it for writing, and nobody does here; a
  // reader that skipped the check on the file's kind would hang the test.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  testing_support::LogCapture log;
  EXPECT_TRUE(BrackenfoldInput::Create());
  EXPECT_TRUE(log.Contains("not a plain file"));
}

// OnTap receives all phases of the action, so calls counts phases and not taps: one full press
// adds 3.
class TapCounter : public BrackenfoldInput::IBrackenfoldTouchActions {
 public:
  void OnTap(const BrackenfoldInput::CallbackContext& /*context*/) override { ++calls; }
  int calls = 0;
};

class BrackenfoldInputCallbacksTest : public ::testing::Test {
 protected:
  // The body runs after the members are set up in their declared order, so the input system exists
  // before the definition is created and switched on.
  BrackenfoldInputCallbacksTest() { input->BrackenfoldTouch().Enable(); }

  // One press: started and performed.
  void Press() {
    system.TouchDown(0, {1, 1});
    // The update between down and up makes the press a frame of its own; the release in the next
    // update brings the third call, cancelled.
    system.Update();
    system.TouchUp(0);
    system.Update();
  }

  engine::InputSystem system;
  std::unique_ptr<BrackenfoldInput> input = BrackenfoldInput::Create();
  TapCounter first;
  TapCounter second;
};

TEST_F(BrackenfoldInputCallbacksTest,
       AReceiverHearsStartedPerformedAndCancelledOnceHoweverOftenAdded) {
  const auto touch = input->BrackenfoldTouch();
  touch.AddCallbacks(&first);
  // Adding the same receiver twice must not double its calls: 3 are expected below, not 6. The
  // null receiver after it is ignored.
  touch.AddCallbacks(&first);
  touch.AddCallbacks(nullptr);
  Press();
  EXPECT_EQ(first.calls, 3);
}

TEST_F(BrackenfoldInputCallbacksTest, ReceiversCanBeRemovedOrReplaced) {
  const auto touch = input->BrackenfoldTouch();
  touch.AddCallbacks(&first);
  touch.AddCallbacks(&second);
  touch.RemoveCallbacks(&first);
  // Removing a receiver that is no longer there has to do nothing.
  touch.RemoveCallbacks(&first);
  Press();
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 3);

  // Replaces the whole set, so the second receiver stays at the 3 calls of the press before.
  touch.SetCallbacks(&first);
  Press();
  EXPECT_EQ(first.calls, 3);
  EXPECT_EQ(second.calls, 3);
}

TEST_F(BrackenfoldInputCallbacksTest, DisposingLeavesTheViewsHarmless) {
  const auto touch = input->BrackenfoldTouch();
  touch.AddCallbacks(&first);
  // The view was taken before this call and is used after it. It has to notice the disposal: Get
  // gives null, and Enable and AddCallbacks have no effect instead of reaching for the old map.
  input->Dispose();
  EXPECT_EQ(input->Asset(), nullptr);
  EXPECT_EQ(touch.Get(), nullptr);
  touch.Enable();
  touch.AddCallbacks(&second);
  input->Enable();
  Press();
  EXPECT_EQ(first.calls + second.calls, 0);
  EXPECT_FALSE(touch.Enabled());
  EXPECT_EQ(input->FindAction("Tap"), nullptr);
  EXPECT_TRUE(input->Actions().empty());
}

}  // namespace
