/*
 * Fills the label once in OnStart, searching its own object when none was set, and does nothing
 * when there is no label.
 */
#include "game/ui/app_version.h"

#include <string>
#include <utility>

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"

namespace game {

void AppVersion::OnStart() {
  if (!versionText) versionText = GetComponent<engine::TextLabel>();
  engine::TextLabel* text = versionText.Get();
  if (!text) return;
  std::string shown = "V";
  shown += engine::Application::Version();
  text->SetText(std::move(shown));
}

}  // namespace game
