#pragma once
// The save slots' cards on the title screen: three games side by side, each
// with its name, the picture of the furthest place it has reached, its summary,
// its marker when it is the one in play, and a delete button that asks first.

namespace engine {
class GameObject;
}

namespace game {

class TitleScreen;

// Builds the cards on the slots panel and gives them to the title screen.
void BuildSaveslotCards(engine::GameObject& panel, TitleScreen& title);

}  // namespace game
