/*
 * Loads the input definition and gives access to its one map and action. Create and FromJson both
 * end in Wrap, which hands out a wrapper only when the action was found. The constructor looks up
 * map and action once and keeps plain pointers into the definition; NookwellActions reads them
 * through the wrapper on each call, so once Dispose has cleared them, views handed out earlier see
 * null and do nothing.
 */
#include "game/input/nookwell_controls.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

namespace game {
namespace {

constexpr const char* kDefinitionName = "Nookwell Controls";
constexpr const char* kMapName = "Nookwell";
constexpr const char* kTapName = "ChromebookTouchPadTap";
constexpr const char* kSchemeName = "Chromebook";

}  // namespace

std::unique_ptr<NookwellControls> NookwellControls::Create() {
  return Wrap(engine::InputActionAsset::Load(engine::Paths::AssetsPath() / kAssetFile));
}

std::unique_ptr<NookwellControls> NookwellControls::FromJson(std::string_view text) {
  return Wrap(engine::InputActionAsset::FromJson(text));
}

std::unique_ptr<NookwellControls> NookwellControls::Wrap(
    engine::InputActionAsset::LoadResult loaded) {
  const std::string what = std::string("The input definition ") + kDefinitionName;
  if (!loaded.asset) {
    engine::Log::Error(what + " cannot be read: " + loaded.error + ".");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it.
  auto controls = std::unique_ptr<NookwellControls>(new NookwellControls(std::move(loaded.asset)));
  // The action is looked up only within a found map, so this one test covers a missing map as
  // well. Returning null destroys the wrapper and its definition.
  if (!controls->m_Nookwell_ChromebookTouchPadTap) {
    engine::Log::Error(what + " has no action '" + kMapName + "/" + kTapName + "'.");
    return nullptr;
  }
  return controls;
}

NookwellControls::NookwellControls(std::unique_ptr<engine::InputActionAsset> asset)
    : engine::InputActionWrapper(std::move(asset), kDefinitionName) {
  // Goes through Asset() because the parameter has already been moved into the base.
  m_Nookwell = Asset()->FindActionMap(kMapName);
  if (m_Nookwell) m_Nookwell_ChromebookTouchPadTap = m_Nookwell->FindAction(kTapName);
}

NookwellControls::~NookwellControls() { Dispose(); }

void NookwellControls::Dispose() {
  // Receivers are dropped first, while the action they are subscribed to still exists; the
  // definition goes last, after the pointers into it are cleared.
  m_NookwellActionsCallbackInterfaces.Clear();
  m_Nookwell = nullptr;
  m_Nookwell_ChromebookTouchPadTap = nullptr;
  m_ChromebookSchemeIndex = -1;
  DestroyAsset();
}

const engine::InputControlScheme* NookwellControls::ChromebookScheme() {
  if (!Asset()) return nullptr;
  // -1 stands for "not looked up yet", so a found index is reused, while a search that gives -1 is
  // repeated on the next call. The returned pointer leads into the definition and must not be used
  // after Dispose.
  if (m_ChromebookSchemeIndex == -1)
    m_ChromebookSchemeIndex = Asset()->FindControlSchemeIndex(kSchemeName);
  if (m_ChromebookSchemeIndex < 0) return nullptr;
  return &Asset()->ControlSchemes()[static_cast<std::size_t>(m_ChromebookSchemeIndex)];
}

// The map's view.

engine::InputAction* NookwellActions::ChromebookTouchPadTap() const {
  return wrapper_->m_Nookwell_ChromebookTouchPadTap;
}

engine::InputActionMap* NookwellActions::Get() const { return wrapper_->m_Nookwell; }

void NookwellActions::Enable() const {
  if (Get()) Get()->Enable();
}

void NookwellActions::Disable() const {
  if (Get()) Get()->Disable();
}

bool NookwellActions::Enabled() const { return Get() && Get()->Enabled(); }

void NookwellActions::AddCallbacks(INookwellActions* instance) const {
  // The action is null after Dispose, and there is then nothing to subscribe to.
  if (!ChromebookTouchPadTap()) return;
  wrapper_->m_NookwellActionsCallbackInterfaces.Add(
      instance, {{ChromebookTouchPadTap(), &INookwellActions::OnChromebookTouchPadTap}});
}

void NookwellActions::RemoveCallbacks(INookwellActions* instance) const {
  wrapper_->m_NookwellActionsCallbackInterfaces.Remove(instance);
}

void NookwellActions::SetCallbacks(INookwellActions* instance) const {
  // The clearing happens whatever follows, so passing null leaves no receiver registered.
  wrapper_->m_NookwellActionsCallbackInterfaces.Clear();
  AddCallbacks(instance);
}

}  // namespace game
