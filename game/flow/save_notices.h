#pragma once
// Tells the player through the message popup, as a notice, what keeps the progress
// off the disk: each save problem once a run. One that meets another message on
// screen waits until the popup is free, so that it is really seen. It sits on the
// message popup's object and lives as long.

#include "engine/scene/component.h"

#include "game/state/save_problems.h"

namespace game {

class SaveNotices final : public engine::Component {
 public:
  // The translation key of a problem's notice.
  [[nodiscard]] static const char* NoticeKey(SaveProblem problem);

 protected:
  void OnUpdate() override;
};

}  // namespace game
