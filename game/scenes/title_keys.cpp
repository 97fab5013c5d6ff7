/*
 * Finds the menu's and the settings' buttons by name and links them in rows for the arrows. It
 * relies on the names the panels' builders gave, so it must run after them.
 */
#include "game/scenes/title_keys.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

#include "game/ui/title_screen.h"

namespace game {
namespace {

using ButtonRef = engine::Ref<engine::Button>;

// A missing button costs a warning and gives an empty reference, which LinkRow accepts as "nothing
// that way".
ButtonRef ButtonAt(engine::GameObject& panel, const char* name) {
  engine::GameObject* object = panel.FindChild(name);
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (!button)
    engine::Log::Warning("The title's '" + panel.Name() + "' has no button '" + name +
                         "'; the arrows pass it by.");
  return button ? ButtonRef(*button) : ButtonRef{};
}

// Left and right along the row; up and down to the given buttons.
void LinkRow(const std::vector<ButtonRef>& row, const ButtonRef& up, const ButtonRef& down) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    // The order is up, down, left, right. The ends of a row get an empty reference on their outer
    // side, so the row does not wrap round.
    row[i]->SetNavigation({up, down, i > 0 ? row[i - 1] : ButtonRef{},
                           i + 1 < row.size() ? row[i + 1] : ButtonRef{}});
  }
}

}  // namespace

void LinkTitleKeys(engine::GameObject& canvas, TitleScreen& title) {
  engine::GameObject* menu = canvas.FindChild("Menu");
  engine::GameObject* settings = canvas.FindChild("Settings");
  // Without both panels nothing is linked and the settings' first button stays unset.
  if (!menu || !settings) return;
  // The menu: Play over the row of Load game and Settings.
  const ButtonRef play = ButtonAt(*menu, "Play");
  const std::vector<ButtonRef> menuRow = {ButtonAt(*menu, "LoadGame"), ButtonAt(*menu, "Settings")};
  LinkRow({play}, {}, menuRow.front());
  LinkRow(menuRow, play, {});
  // The settings: the three toggles over the grown-ups' row.
  const std::vector<ButtonRef> toggles = {
      ButtonAt(*settings, "Sound"), ButtonAt(*settings, "Music"), ButtonAt(*settings, "Language")};
  const std::vector<ButtonRef> grownUps = {
      ButtonAt(*settings, "Privacy"), ButtonAt(*settings, "Terms"), ButtonAt(*settings, "Website"),
      ButtonAt(*settings, "Calm")};
  // Up from a toggle leads to Back, down from any of them to Privacy; up from the grown-ups' row
  // leads to Sound.
  LinkRow(toggles, ButtonAt(*settings, "Back"), grownUps.front());
  LinkRow(grownUps, toggles.front(), {});
  title.firstSelected[static_cast<std::size_t>(TitlePanel::Settings)] = toggles.front();
}

}  // namespace game
