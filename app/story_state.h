#pragma once
// The story transition as the state dump shows it: whether it covers the screen,
// the difficulty of its story, whether the skip button shows and whether one of
// its fades is under way. Null when there is no story transition.

#include "engine/assets/json_record.h"

namespace app {

[[nodiscard]] engine::JsonRecord StoryTransitionState();

}  // namespace app
