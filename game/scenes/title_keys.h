#pragma once
// The arrow keys on the title's menu and settings: which button each arrow leads
// to, and where the keys start when a panel opens.

namespace engine {
class GameObject;
}

namespace game {

class TitleScreen;

// Links the menu's and the settings' buttons for the arrows; `canvas` is the
// title's canvas, with its panels built.
void LinkTitleKeys(engine::GameObject& canvas, TitleScreen& title);

}  // namespace game
