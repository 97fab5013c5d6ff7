#pragma once
// The animals' looks, built in code under a "Model" child that their state
// machines move: the skunk, and one friendly animal per difficulty.

namespace engine {
class GameObject;
}

namespace game {

void BuildSkunkModel(engine::GameObject& model);
// Bunny, hedgehog, owl, duck, frog for difficulties 0 to 4.
void BuildFriendModel(engine::GameObject& model, int difficulty);

}  // namespace game
