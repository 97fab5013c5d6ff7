/*
 * Checks how a JSON input definition becomes an asset of maps, actions and bindings, and what
 * happens when the text cannot be used. Load takes a file and FromJson a text; both return a
 * result holding either an asset or an error message, so tests check the asset before
 * dereferencing it. Wrong structure or excessive size rejects the whole definition, while a
 * binding that cannot work is kept and reported as a warning. LogCapture tells these apart from a
 * silent load.
 */
#include "engine/input/input_action_asset.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_action_reader.h"
#include "engine/platform/paths.h"

#include "tests/support/log_capture.h"

namespace {

using engine::InputActionAsset;
using engine::InputActionType;
using engine::InputControl;

std::filesystem::path ShippedDefinition() {
  return engine::Paths::AssetsPath() / "input" / "BrackenfoldInput.inputactions.json";
}

TEST(InputActionAssetTest, TheShippedPuzzleDefinitionReadsWithItsExactIds) {
  // Created before the load so that a warning raised while reading is captured; the last check of
  // the test requires that there were none.
  testing_support::LogCapture log;
  InputActionAsset::LoadResult loaded = InputActionAsset::Load(ShippedDefinition());
  // ASSERT rather than EXPECT, because the next line dereferences the asset. The error text is
  // printed on failure.
  ASSERT_TRUE(loaded.asset) << loaded.error;
  const InputActionAsset& asset = *loaded.asset;
  EXPECT_EQ(asset.Name(), "BrackenfoldInput");
  ASSERT_EQ(asset.MapCount(), 2u);
  EXPECT_TRUE(asset.ControlSchemes().empty());

  // One row per map, in file order, because the loop uses the row number as the map index.
  // Swapping maps in the definition fails the test even if their contents are unchanged.
  struct Expected {
    std::string map, mapId, action, actionId, bindingId, path;
    InputControl control;
  };
  const std::vector<Expected> expected = {
      {"BrackenfoldPC", "569f630a-d068-4fc8-bc3a-97ec43ae3572", "Click",
       "13ad1783-c187-4638-8069-2a2407f42cb4", "41d06583-3a96-487a-96f6-ff6034828c9e",
       "<Mouse>/leftButton", InputControl{InputControl::Kind::MouseButton}},
      {"BrackenfoldTouch", "6f43e9ff-3a0e-4268-8724-7566149abeda", "Tap",
       "24a960f4-f38d-4933-83ce-aeb2b494c176", "e01dd9fc-b441-4616-8833-9c1bc8057c64",
       "<Touchscreen>/Press", InputControl{InputControl::Kind::TouchPress}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const engine::InputActionMap& map = asset.MapAt(i);
    EXPECT_EQ(map.Name(), e.map);
    EXPECT_EQ(map.Id(), e.mapId);
    ASSERT_EQ(map.ActionCount(), 1u);
    const engine::InputAction& action = map.ActionAt(0);
    EXPECT_EQ(action.Name(), e.action);
    EXPECT_EQ(action.Id(), e.actionId);
    EXPECT_EQ(action.Type(), InputActionType::Button);
    EXPECT_EQ(action.Definition().expectedControlType, "Button");
    EXPECT_FALSE(action.Definition().initialStateCheck);
    // The binding path is text; this checks that it resolved to exactly one control of the
    // expected kind.
    EXPECT_EQ(action.Controls(), std::vector{e.control});
    ASSERT_EQ(map.Bindings().size(), 1u);
    const engine::InputBinding& binding = map.Bindings()[0];
    EXPECT_EQ(binding.id, e.bindingId);
    EXPECT_EQ(binding.path, e.path);
    EXPECT_EQ(binding.action, e.action);
    EXPECT_TRUE(binding.name.empty() && binding.groups.empty() && binding.interactions.empty() &&
                binding.processors.empty());
    EXPECT_FALSE(binding.isComposite || binding.isPartOfComposite);
  }
  // An unknown path or action name would still load but leave a warning, so an empty log shows
  // that neither occurred.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(InputActionAssetTest, ActionsAreFoundByNameByMapAndNameOrById) {
  const auto asset = InputActionAsset::Load(ShippedDefinition()).asset;
  ASSERT_TRUE(asset);
  const engine::InputAction* tap = &asset->MapAt(1).ActionAt(0);
  const engine::InputAction* click = &asset->MapAt(0).ActionAt(0);
  // A query may be an action name, a map and action joined by a slash, or an action id with or
  // without braces. Letter case is ignored in names and ids, and the map part may itself be an id.
  // "BrackenfoldPC/Tap" finds nothing although Tap exists, since a map prefix confines the search
  // to that map.
  const std::vector<std::pair<std::string, const engine::InputAction*>> cases = {
      {"Tap", tap},
      {"tap", tap},
      {"BrackenfoldTouch/Tap", tap},
      {"24a960f4-f38d-4933-83ce-aeb2b494c176", tap},
      {"{24a960f4-f38d-4933-83ce-aeb2b494c176}", tap},
      {"13AD1783-C187-4638-8069-2A2407F42CB4", click},
      {"569f630a-d068-4fc8-bc3a-97ec43ae3572/Click", click},
      {"BrackenfoldPC/Tap", nullptr},
      {"Missing", nullptr},
      {"", nullptr},
  };
  for (const auto& [query, action] : cases) EXPECT_EQ(asset->FindAction(query), action) << query;

  testing_support::LogCapture log;
  // The flag only adds the log entry: the result is still null, so callers must check it either
  // way.
  EXPECT_EQ(asset->FindAction("Missing", /*errorIfNotFound=*/true), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(asset->Contains(tap));
  // Actions come back in map order as pointers to the same objects MapAt reaches, not as copies.
  EXPECT_EQ(asset->Actions(), (std::vector<engine::InputAction*>{&asset->MapAt(0).ActionAt(0),
                                                                 &asset->MapAt(1).ActionAt(0)}));
}

// Covers what the shipped definition lacks: a control scheme, a binding group, a Value action and
// an initial state check.
constexpr const char* kChromebookDefinition = R"({
  "name": "Nookwell Controls",
  "maps": [{
    "name": "Nookwell", "id": "3e07f07d-9548-4a3c-956b-b865e9494b91",
    "actions": [{"name": "ChromebookTouchPadTap", "type": "Value", "id": "c4413a0b-8a42-4e6a-bad6-c316bbf63cc4",
                 "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}],
    "bindings": [{"name": "", "id": "d8abc50e-5daf-4bb3-9f5e-5f93ba8a7abc", "path": "<Pointer>/primaryTouch",
                  "interactions": "", "processors": "", "groups": "Chromebook", "action": "ChromebookTouchPadTap",
                  "isComposite": false, "isPartOfComposite": false}]
  }],
  "controlSchemes": [{"name": "Chromebook", "bindingGroup": "Chromebook", "devices": []}]
})";

TEST(InputActionAssetTest, ControlSchemesAndBindingGroupsAreRead) {
  InputActionAsset::LoadResult loaded = InputActionAsset::FromJson(kChromebookDefinition);
  ASSERT_TRUE(loaded.asset) << loaded.error;
  const InputActionAsset& asset = *loaded.asset;
  ASSERT_EQ(asset.ControlSchemes().size(), 1u);
  EXPECT_EQ(asset.ControlSchemes()[0].name, "Chromebook");
  EXPECT_EQ(asset.ControlSchemes()[0].bindingGroup, "Chromebook");
  EXPECT_TRUE(asset.ControlSchemes()[0].deviceRequirements.empty());
  // The lookup ignores case and gives a position in the list, so 0 is a hit; only -1 means not
  // found.
  EXPECT_EQ(asset.FindControlSchemeIndex("chromebook"), 0);
  EXPECT_EQ(asset.FindControlSchemeIndex("Desktop"), -1);

  const engine::InputAction* action = asset.FindAction("ChromebookTouchPadTap");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->Type(), InputActionType::Value);
  EXPECT_TRUE(action->Definition().initialStateCheck);
  EXPECT_EQ(action->Controls(), std::vector{InputControl{InputControl::Kind::PrimaryTouch}});

  // FindBinding answers in two parts: the returned index and, through this pointer, the action the
  // binding belongs to. A miss also resets the pointer to null, which the second call proves
  // because it still held the action from the first.
  engine::InputAction* found = nullptr;
  engine::InputBinding mask;
  mask.groups = "Chromebook";
  EXPECT_EQ(asset.FindBinding(mask, found), 0);
  EXPECT_EQ(found, action);
  mask.groups = "Desktop";
  EXPECT_EQ(asset.FindBinding(mask, found), -1);
  EXPECT_EQ(found, nullptr);
}

// Wraps map texts in a definition: Maps("7") gives {"maps": [7]}. Several maps are passed as one
// text with commas between them.
std::string Maps(const std::string& maps) {
  return std::string(R"({"maps": [)").append(maps).append("]}");
}
// Supplies the required name, so a case built on it fails for its body and not for a nameless map.
std::string MapWith(const std::string& body) {
  return std::string(R"({"name": "M", )").append(body).append("}");
}

TEST(InputActionAssetTest, ATextOfTheWrongShapeIsAClearError) {
  std::string manyMaps;
  // The loop includes the limit itself and so writes kMaxMaps + 1 maps, one too many. Each has its
  // own number in its name, or the repeated-name error could be met instead.
  for (std::size_t i = 0; i <= engine::InputActionReader::kMaxMaps; ++i) {
    if (i) manyMaps += ",";
    manyMaps.append(R"({"name": "M)").append(std::to_string(i)).append(R"("})");
  }
  // The brackets are balanced, so the text is valid JSON and fails for depth alone. Twenty lists
  // sit inside five outer levels (definition, maps, map, actions, action), making 25.
  const std::string deep = Maps(MapWith(std::string(R"("actions": [{"name": "A", "x": )")
                                            .append(20, '[')
                                            .append(20, ']')
                                            .append("}]")));
  // The id alone fills kMaxBytes, so the text around it pushes the total over the limit.
  const std::string huge = Maps(MapWith(
      std::string(R"("id": ")").append(engine::InputActionReader::kMaxBytes, 'x').append("\"")));

  // Each row pairs a bad text with a fragment of the expected message. Matching a fragment leaves
  // the wording free, but several fragments carry a position such as maps[0] or actions[0].name,
  // which must survive a rewording. The "A" and "a" row shows that map names differing only in
  // case count as repeats.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not json", "not valid JSON"},
      {"[]", "must be an object"},
      {"{}", "has no \"maps\" list"},
      {R"({"maps": {}})", "maps must be a list"},
      {Maps("{}"), "maps[0] has no name"},
      {Maps("7"), "maps[0] must be an object"},
      {Maps(R"({"name": "A"}, {"name": "a"})"), "repeats the map name"},
      {Maps(MapWith(R"("actions": [{"name": "A", "type": "Trigger"}])")),
       "is not Button, Value or PassThrough"},
      {Maps(MapWith(R"("actions": [{"name": "A"}, {"name": "A"}])")),
       "repeats the action name 'A'"},
      {Maps(MapWith(R"("actions": [{"name": 3}])")), "actions[0].name must be a text"},
      {Maps(MapWith(R"("actions": [{"name": "A", "initialStateCheck": "yes"}])")),
       "must be true or false"},
      {Maps(MapWith(R"("bindings": [{"action": "A"}])")), "bindings[0] has no path text"},
      {Maps(MapWith(R"("bindings": [{"path": "<Keyboard>/a", "isComposite": 1}])")),
       "must be true or false"},
      {R"({"maps": [], "controlSchemes": [{"bindingGroup": "G"}]})",
       "controlSchemes[0] has no name"},
      {R"({"maps": [], "controlSchemes": [{"name": "S", "devices": [{"devicePath": 1}]}]})",
       "must be a text"},
      {Maps(manyMaps), "over the limit"},
      {deep, "nesting is deeper"},
      {huge, "over the limit"},
  };
  for (const auto& [text, fragment] : cases) {
    InputActionAsset::LoadResult loaded = InputActionAsset::FromJson(text);
    // The text is cut to 80 characters because the oversized case would otherwise flood the output
    // on failure.
    EXPECT_FALSE(loaded.asset) << text.substr(0, 80);
    EXPECT_NE(loaded.error.find(fragment), std::string::npos) << loaded.error.substr(0, 200);
  }
}

TEST(InputActionAssetTest, BindingsThatCannotWorkAreKeptWithAWarningAndNoEffect) {
  testing_support::LogCapture log;
  // Six bindings, each with a different trouble: an unsupported device, an unknown key, an action
  // the map lacks, a composite, a part of a composite, and an interaction. The first five give
  // action A no control; only Enter does.
  const std::string text = Maps(MapWith(R"(
    "actions": [{"name": "A", "type": "Button"}],
    "bindings": [{"path": "<Gamepad>/buttonSouth", "action": "A"},
                 {"path": "<Keyboard>/nokey", "action": "A"},
                 {"path": "<Keyboard>/space", "action": "B"},
                 {"path": "2DVector", "action": "A", "isComposite": true},
                 {"path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true},
                 {"path": "<Keyboard>/enter", "action": "A", "interactions": "Hold"}])"));
  InputActionAsset::LoadResult loaded = InputActionAsset::FromJson(text);
  ASSERT_TRUE(loaded.asset) << loaded.error;
  // Bindings without effect still count here, so binding positions keep matching the source text.
  EXPECT_EQ(loaded.asset->MapAt(0).Bindings().size(), 6u);
  InputControl enter{InputControl::Kind::Key};
  enter.key = engine::Key::Enter;
  // Interactions are ignored, so the last binding works as a plain press.
  EXPECT_EQ(loaded.asset->FindAction("A")->Controls(), std::vector{enter});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  EXPECT_TRUE(log.Contains("names no known control"));
  EXPECT_TRUE(log.Contains("does not have"));
  EXPECT_TRUE(log.Contains("composite"));
}

TEST(InputActionAssetTest, AFileThatIsMissingOrTooLargeIsAnErrorNamingIt) {
  // The process id in the folder name keeps test processes running at the same time from deleting
  // each other's files.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("brackenfold_input_asset_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto missing = folder / "missing.json";
  const auto large = folder / "large.json";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before Load opens it. Its size is one byte past the limit.
  std::ofstream(large) << std::string(engine::InputActionReader::kMaxBytes + 1, ' ');

  for (const auto& file : {missing, large}) {
    InputActionAsset::LoadResult loaded = InputActionAsset::Load(file);
    EXPECT_FALSE(loaded.asset);
    // The message must contain the file name, since the caller may be loading several definitions
    // and the error text is all it gets.
    EXPECT_NE(loaded.error.find(file.filename().string()), std::string::npos) << loaded.error;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
