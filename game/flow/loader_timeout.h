#pragma once
// The watchdog around long asset loads. A load that is not done 10 seconds after
// arming tells the player so in red, drops the story transition if one is up, and
// leaves through the loading screen for the scene "Home". It lives across scene
// switches.
//
// Callers arm it before a load and, once the load is in, look at IsArmed(): still
// armed means stop it and go on; not armed means the time-out fired and took over,
// and the caller does nothing more. "Home" is a scene that loads too: it asks
// HasTimedOutIn() and, once its own loads have timed out, loads nothing more, so
// the way home cannot time out again and again.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class LoaderTimeout final : public engine::Component {
 public:
  static inline engine::Ref<LoaderTimeout> current;
  static constexpr const char* kTimeoutMessageKey = "TimeoutLoad";

  // Arms the watchdog for armer's load. An earlier arming is stopped first, so
  // only the newest can fire; and the arming ends with its armer, so a scene that
  // is left in the middle of a load cannot throw the player out later.
  void StartTimeout(engine::Component& armer);
  // Stops an armed time-out; does nothing otherwise.
  void StopTimeout();
  // False as soon as the armer is gone, though the frame's update has not yet seen it.
  [[nodiscard]] bool IsArmed() const { return timeoutRoutine_.has_value() && !ArmerIsGone(); }
  // Whether a time-out has fired this run on a load armed from the scene so named.
  [[nodiscard]] bool HasTimedOutIn(std::string_view scene) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // A member sequence, started on this watchdog only.
  engine::Sequence Timeout();
  [[nodiscard]] bool ArmerIsGone() const;

  std::optional<engine::SequenceHandle> timeoutRoutine_;
  engine::Ref<engine::Component> armer_;
  std::set<std::string, std::less<>> timedOutScenes_;
};

}  // namespace game
