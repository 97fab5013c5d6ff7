#pragma once
// The puzzle's own input definition, "BrackenfoldInput", read from its shipped JSON
// (a copy of which is built into the game):
// a pointer map "BrackenfoldPC" with the mouse click "Click" and a touch map
// "BrackenfoldTouch" with the screen press "Tap", with a light view and a receiver
// interface per map. Everything else passes straight to the definition.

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

class BrackenfoldInput : public engine::InputActionWrapper {
 public:
  using CallbackContext = engine::InputAction::CallbackContext;

  // Under engine::Paths::AssetsPath().
  static constexpr std::string_view kAssetFile = "input/BrackenfoldInput.inputactions.json";

  class IBrackenfoldPCActions {
   public:
    virtual ~IBrackenfoldPCActions() = default;
    virtual void OnClick(const CallbackContext& context) = 0;
  };

  class IBrackenfoldTouchActions {
   public:
    virtual ~IBrackenfoldTouchActions() = default;
    virtual void OnTap(const CallbackContext& context) = 0;
  };

  // Views are valid while their wrapper lives; after Dispose() they do nothing.
  class BrackenfoldPCActions {
   public:
    explicit BrackenfoldPCActions(BrackenfoldInput& wrapper) : wrapper_(&wrapper) {}
    [[nodiscard]] engine::InputAction* Click() const { return wrapper_->m_BrackenfoldPC_Click; }
    [[nodiscard]] engine::InputActionMap* Get() const { return wrapper_->m_BrackenfoldPC; }
    void Enable() const;
    void Disable() const;
    [[nodiscard]] bool Enabled() const;
    // Subscribes the receiver's OnClick to Click's started, performed and cancelled;
    // nothing for null or a receiver already registered.
    void AddCallbacks(IBrackenfoldPCActions* instance) const;
    void RemoveCallbacks(IBrackenfoldPCActions* instance) const;
    // Drops every registered receiver, then adds this one.
    void SetCallbacks(IBrackenfoldPCActions* instance) const;

   private:
    BrackenfoldInput* wrapper_;
  };

  class BrackenfoldTouchActions {
   public:
    explicit BrackenfoldTouchActions(BrackenfoldInput& wrapper) : wrapper_(&wrapper) {}
    [[nodiscard]] engine::InputAction* Tap() const { return wrapper_->m_BrackenfoldTouch_Tap; }
    [[nodiscard]] engine::InputActionMap* Get() const { return wrapper_->m_BrackenfoldTouch; }
    void Enable() const;
    void Disable() const;
    [[nodiscard]] bool Enabled() const;
    void AddCallbacks(IBrackenfoldTouchActions* instance) const;
    void RemoveCallbacks(IBrackenfoldTouchActions* instance) const;
    void SetCallbacks(IBrackenfoldTouchActions* instance) const;

   private:
    BrackenfoldInput* wrapper_;
  };

  // Reads the shipped definition from the assets folder. One that cannot be read, or
  // lacks one of the two maps or their actions, is one error line, and the copy of
  // the shipped definition built into the game is used instead.
  [[nodiscard]] static std::unique_ptr<BrackenfoldInput> Create();
  // A definition that cannot be read, or lacks a map or action, is one error line
  // and gives null.
  [[nodiscard]] static std::unique_ptr<BrackenfoldInput> FromJson(std::string_view text);

  BrackenfoldInput(const BrackenfoldInput&) = delete;
  BrackenfoldInput& operator=(const BrackenfoldInput&) = delete;
  ~BrackenfoldInput();

  // Destroys the definition; the views and every pass-through then do nothing.
  void Dispose();

  [[nodiscard]] BrackenfoldPCActions BrackenfoldPC() { return BrackenfoldPCActions(*this); }
  [[nodiscard]] BrackenfoldTouchActions BrackenfoldTouch() {
    return BrackenfoldTouchActions(*this);
  }

 private:
  explicit BrackenfoldInput(std::unique_ptr<engine::InputActionAsset> asset);
  // The wrapper of a read definition, or null and in `error` why it cannot serve.
  [[nodiscard]] static std::unique_ptr<BrackenfoldInput> Wrap(
      engine::InputActionAsset::LoadResult loaded, std::string& error);
  // "has no action 'BrackenfoldPC/Click'", or empty when the game has all it needs.
  [[nodiscard]] std::string MissingParts() const;

  engine::InputActionMap* m_BrackenfoldPC = nullptr;
  engine::InputAction* m_BrackenfoldPC_Click = nullptr;
  engine::InputActionMap* m_BrackenfoldTouch = nullptr;
  engine::InputAction* m_BrackenfoldTouch_Tap = nullptr;
  // Members go before the base that owns the definition, so they let go of its
  // actions before it dies.
  engine::InputActionCallbacks<IBrackenfoldPCActions> m_BrackenfoldPCActionsCallbackInterfaces;
  engine::InputActionCallbacks<IBrackenfoldTouchActions>
      m_BrackenfoldTouchActionsCallbackInterfaces;
};

}  // namespace game
