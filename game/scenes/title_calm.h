#pragma once
// The grown-ups' calm settings on the title screen: hiding the puzzle's clock and
// calming the game's motion, each a tick box. The panel opens from the settings,
// behind the parental gate.

namespace engine {
class GameObject;
}

namespace game {

class TitleScreen;

// Builds the calm settings' panel on the title's canvas; the settings hold the
// button that leads to it.
void BuildCalmSettings(engine::GameObject& canvas, TitleScreen& title);

}  // namespace game
