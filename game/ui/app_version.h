#pragma once
// Shows the app's version as "V" and the version string (V1.4.2), once, when its
// object starts.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text_label.h"

namespace game {

class AppVersion final : public engine::Component {
 public:
  // The text to fill; when not set, the one on the same object.
  engine::Ref<engine::TextLabel> versionText;

 protected:
  void OnStart() override;
};

}  // namespace game
