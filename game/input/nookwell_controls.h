#pragma once
// The app's input definition for Chromebooks, "Nookwell Controls", read from its
// shipped JSON: one map "Nookwell" with the touchpad tap "ChromebookTouchPadTap"
// and the control scheme "Chromebook", with a light view of the map and its
// receiver interface. Everything else passes straight to the definition. Nothing
// in the app makes one; it is there for components that want to hear the tap.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"
#include "engine/input/input_action_asset.h"
#include "engine/input/input_action_callbacks.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_action_wrapper.h"
#include "engine/input/input_binding.h"

namespace game {

class NookwellControls;

class INookwellActions {
 public:
  virtual ~INookwellActions() = default;
  virtual void OnChromebookTouchPadTap(const engine::InputAction::CallbackContext& context) = 0;
};

// Valid while its wrapper lives; after the wrapper's Dispose() it does nothing.
class NookwellActions {
 public:
  explicit NookwellActions(NookwellControls& wrapper) : wrapper_(&wrapper) {}
  [[nodiscard]] engine::InputAction* ChromebookTouchPadTap() const;
  [[nodiscard]] engine::InputActionMap* Get() const;
  void Enable() const;
  void Disable() const;
  [[nodiscard]] bool Enabled() const;
  // Subscribes the receiver's OnChromebookTouchPadTap to the tap's started,
  // performed and cancelled; nothing for null or a receiver already registered.
  void AddCallbacks(INookwellActions* instance) const;
  // Unsubscribes a registered receiver; nothing for one that is not.
  void RemoveCallbacks(INookwellActions* instance) const;
  // Drops every registered receiver, then adds this one.
  void SetCallbacks(INookwellActions* instance) const;

 private:
  NookwellControls* wrapper_;
};

class NookwellControls : public engine::InputActionWrapper {
 public:
  // Under engine::Paths::AssetsPath().
  static constexpr std::string_view kAssetFile = "input/NookwellControls.inputactions.json";

  // Reads the shipped definition. One that cannot be read, or lacks the map or
  // its action, is one error line and gives null.
  [[nodiscard]] static std::unique_ptr<NookwellControls> Create();
  [[nodiscard]] static std::unique_ptr<NookwellControls> FromJson(std::string_view text);

  NookwellControls(const NookwellControls&) = delete;
  NookwellControls& operator=(const NookwellControls&) = delete;
  ~NookwellControls();

  // Destroys the definition; the view and every pass-through then do nothing.
  void Dispose();

  [[nodiscard]] NookwellActions Nookwell() { return NookwellActions(*this); }
  // The "Chromebook" scheme, its index looked up by name the first time; null
  // when the definition has none or is disposed.
  [[nodiscard]] const engine::InputControlScheme* ChromebookScheme();

 private:
  friend class NookwellActions;

  explicit NookwellControls(std::unique_ptr<engine::InputActionAsset> asset);
  [[nodiscard]] static std::unique_ptr<NookwellControls> Wrap(
      engine::InputActionAsset::LoadResult loaded);

  engine::InputActionMap* m_Nookwell = nullptr;
  engine::InputAction* m_Nookwell_ChromebookTouchPadTap = nullptr;
  int m_ChromebookSchemeIndex = -1;
  // Members go before the base that owns the definition, so they let go of its
  // action before it dies.
  engine::InputActionCallbacks<INookwellActions> m_NookwellActionsCallbackInterfaces;
};

}  // namespace game
