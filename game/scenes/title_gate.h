#pragma once
// The parental gate's card on the title screen: a grown-ups' question over
// everything, answered on a number pad, before any page of the maker's site opens.

namespace engine {
class GameObject;
}

namespace game {

class TitleScreen;

// Builds the gate on the title's canvas and gives it to the title screen.
void BuildParentalGate(engine::GameObject& canvas, TitleScreen& title);

}  // namespace game
