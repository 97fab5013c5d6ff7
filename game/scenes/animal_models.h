#pragma once
// The animals' looks, built in code under a "Model" child that their state
// machines move: the skunk, and one friendly animal per difficulty. Every model
// has a "Head" and a "Tail" group, turned about the neck and the tail's root.

namespace engine {
class GameObject;
}

namespace game {

void BuildSkunkModel(engine::GameObject& model);
// Bunny, hedgehog, owl, duck, frog for difficulties 0 to 4.
void BuildFriendModel(engine::GameObject& model, int difficulty);

// The catalog keys of the animals' calls, each animal its own.
inline constexpr const char* kSkunkCall = "Sounds/Animal/Skunk";
[[nodiscard]] const char* FriendCall(int difficulty);

}  // namespace game
