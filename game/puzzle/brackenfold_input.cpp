/*
 * Loads the puzzle's input definition, wraps it and looks up the two maps and their actions once,
 * so the views work on stored pointers. Create() and FromJson() both go through Wrap(), which
 * accepts a definition only when MissingParts() finds nothing lacking. Create() tries the asset
 * file first and the built-in text second, while FromJson() has no fallback. Both views share the
 * wrapper's pointers and receiver lists, and Dispose() empties these before the definition is
 * destroyed.
 */
#include "game/puzzle/brackenfold_input.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

#include "game/puzzle/brackenfold_input_definition.h"

namespace game {
namespace {

constexpr const char* kDefinitionName = "BrackenfoldInput";

}  // namespace

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::Create() {
  std::string error;
  std::unique_ptr<BrackenfoldInput> input =
      Wrap(engine::InputActionAsset::Load(engine::Paths::AssetsPath() / kAssetFile), error);
  if (input) return input;
  // Both maps are needed: without one of them the puzzle cannot be played at all.
  std::string builtInError;
  // The second reason goes into its own string, so the reason the shipped file failed is still
  // there for the log line.
  input = Wrap(engine::InputActionAsset::FromJson(kBuiltInInputDefinition), builtInError);
  engine::Log::Error(std::string("The input definition ") + kDefinitionName + " " + error +
                     (input ? "; the built-in copy of the shipped definition is used instead."
                            : "; the built-in copy cannot be used either: it " + builtInError));
  // Null here means both definitions failed, so callers must check the result.
  return input;
}

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::FromJson(std::string_view text) {
  std::string error;
  std::unique_ptr<BrackenfoldInput> input = Wrap(engine::InputActionAsset::FromJson(text), error);
  if (!input)
    engine::Log::Error(std::string("The input definition ") + kDefinitionName + " " + error + ".");
  return input;
}

std::unique_ptr<BrackenfoldInput> BrackenfoldInput::Wrap(
    engine::InputActionAsset::LoadResult loaded, std::string& error) {
  if (!loaded.asset) {
    error = "cannot be read: " + loaded.error;
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  auto input = std::unique_ptr<BrackenfoldInput>(new BrackenfoldInput(std::move(loaded.asset)));
  error = input->MissingParts();
  if (!error.empty()) return nullptr;
  return input;
}

// A lookup that finds nothing leaves a null pointer instead of failing here; MissingParts()
// reports it afterwards. An action is looked up only in a map that exists.
BrackenfoldInput::BrackenfoldInput(std::unique_ptr<engine::InputActionAsset> asset)
    : engine::InputActionWrapper(std::move(asset), kDefinitionName) {
  m_BrackenfoldPC = Asset()->FindActionMap("BrackenfoldPC");
  m_BrackenfoldTouch = Asset()->FindActionMap("BrackenfoldTouch");
  if (m_BrackenfoldPC) m_BrackenfoldPC_Click = m_BrackenfoldPC->FindAction("Click");
  if (m_BrackenfoldTouch) m_BrackenfoldTouch_Tap = m_BrackenfoldTouch->FindAction("Tap");
}

std::string BrackenfoldInput::MissingParts() const {
  std::vector<std::string> missing;
  if (!m_BrackenfoldPC) missing.emplace_back("action map 'BrackenfoldPC'");
  if (!m_BrackenfoldTouch) missing.emplace_back("action map 'BrackenfoldTouch'");
  // An action is named only when its map is there, so a missing map is not listed twice.
  if (m_BrackenfoldPC && !m_BrackenfoldPC_Click)
    missing.emplace_back("action 'BrackenfoldPC/Click'");
  if (m_BrackenfoldTouch && !m_BrackenfoldTouch_Tap)
    missing.emplace_back("action 'BrackenfoldTouch/Tap'");
  if (missing.empty()) return {};
  // With the pointer map and Tap missing this gives "has no action map 'BrackenfoldPC' and no
  // action 'BrackenfoldTouch/Tap'", which completes the log sentence begun by the callers.
  std::string text = "has no " + missing[0];
  for (std::size_t i = 1; i < missing.size(); ++i) text += " and no " + missing[i];
  return text;
}

BrackenfoldInput::~BrackenfoldInput() { Dispose(); }

void BrackenfoldInput::Dispose() {
  m_BrackenfoldPCActionsCallbackInterfaces.Clear();
  m_BrackenfoldTouchActionsCallbackInterfaces.Clear();
  // Views read these pointers through the wrapper, so null here is what turns their later calls
  // into no-ops; left set, they would point into a destroyed definition.
  m_BrackenfoldPC = nullptr;
  m_BrackenfoldPC_Click = nullptr;
  m_BrackenfoldTouch = nullptr;
  m_BrackenfoldTouch_Tap = nullptr;
  DestroyAsset();
}

// The pointer map's view.

void BrackenfoldInput::BrackenfoldPCActions::Enable() const {
  if (Get()) Get()->Enable();
}

void BrackenfoldInput::BrackenfoldPCActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool BrackenfoldInput::BrackenfoldPCActions::Enabled() const { return Get() && Get()->Enabled(); }

void BrackenfoldInput::BrackenfoldPCActions::AddCallbacks(IBrackenfoldPCActions* instance) const {
  if (!Click()) return;
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Add(
      instance, {{Click(), &IBrackenfoldPCActions::OnClick}});
}

void BrackenfoldInput::BrackenfoldPCActions::RemoveCallbacks(
    IBrackenfoldPCActions* instance) const {
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Remove(instance);
}

void BrackenfoldInput::BrackenfoldPCActions::SetCallbacks(IBrackenfoldPCActions* instance) const {
  // Clearing comes first, so a null receiver, which AddCallbacks() ignores, leaves the map with
  // none.
  wrapper_->m_BrackenfoldPCActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

// The touch map's view.

void BrackenfoldInput::BrackenfoldTouchActions::Enable() const {
  if (Get()) Get()->Enable();
}

void BrackenfoldInput::BrackenfoldTouchActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool BrackenfoldInput::BrackenfoldTouchActions::Enabled() const {
  return Get() && Get()->Enabled();
}

void BrackenfoldInput::BrackenfoldTouchActions::AddCallbacks(
    IBrackenfoldTouchActions* instance) const {
  if (!Tap()) return;
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Add(
      instance, {{Tap(), &IBrackenfoldTouchActions::OnTap}});
}

void BrackenfoldInput::BrackenfoldTouchActions::RemoveCallbacks(
    IBrackenfoldTouchActions* instance) const {
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Remove(instance);
}

void BrackenfoldInput::BrackenfoldTouchActions::SetCallbacks(
    IBrackenfoldTouchActions* instance) const {
  // Clears the touch receivers only; those of the pointer map stay registered.
  wrapper_->m_BrackenfoldTouchActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace game
