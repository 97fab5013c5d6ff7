#include "game/scenes/animal_models.h"

#include <cstdlib>

#include "engine/scene/game_object.h"

#include "game/scenes/model_kit.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::Part;
using kit::Rgb;
using kit::Sphere;

// A group of parts that the idle clips turn about its own origin ("Head", "Tail").
// Parts are placed in the model's space; the pivot subtracts its origin.
struct Pivot {
  GameObject& group;
  Vector3 origin;
};

Pivot Joint(GameObject& model, const char* name, Vector3 origin) {
  return {kit::Group(model, name, {.position = origin}), origin};
}
Pivot Whole(GameObject& model) { return {model, Vector3::Zero()}; }

void Ball(const Pivot& at, const char* name, engine::Color color, Vector3 position, Vector3 scale,
          Vector3 euler = {}) {
  Part(at.group, name, Sphere(), kit::Paint(color),
       {.position = position - at.origin, .scale = scale, .euler = euler});
}
void Ball(GameObject& model, const char* name, engine::Color color, Vector3 position, Vector3 scale,
          Vector3 euler = {}) {
  Ball(Whole(model), name, color, position, scale, euler);
}

// Two eyes looking forward (+z): white, with a dark pupil and a glint.
void Eyes(const Pivot& head, float spread, float height, float depth, float size) {
  for (int side : {-1, 1}) {
    const float x = spread * static_cast<float>(side);
    Ball(head, "Eye", Rgb(255, 255, 255), {x, height, depth}, {size, size, size * 0.7f});
    Ball(head, "Pupil", Rgb(30, 24, 28), {x, height, depth + size * 0.3f},
         Vector3::One() * (size * 0.55f));
    Ball(head, "Glint", Rgb(255, 255, 255),
         {x + size * 0.12f, height + size * 0.14f, depth + size * 0.52f},
         Vector3::One() * (size * 0.18f));
  }
}

constexpr engine::Color kInk = Rgb(40, 38, 48);
constexpr engine::Color kSnow = Rgb(250, 250, 246);
constexpr engine::Color kPink = Rgb(245, 150, 170);

void Bunny(GameObject& m) {
  const engine::Color fur = Rgb(214, 178, 140);
  Ball(m, "Body", fur, {0, 0.36f, -0.05f}, {0.62f, 0.6f, 0.72f});
  Ball(m, "Belly", kSnow, {0, 0.32f, 0.15f}, {0.42f, 0.42f, 0.42f});
  const Pivot head = Joint(m, "Head", {0, 0.58f, 0.22f});
  Ball(head, "Face", fur, {0, 0.74f, 0.3f}, {0.48f, 0.44f, 0.44f});
  for (int side : {-1, 1}) {
    const float x = 0.12f * static_cast<float>(side);
    Ball(head, "Ear", fur, {x, 1.14f, 0.24f}, {0.14f, 0.56f, 0.1f},
         {0, 0, 8.0f * static_cast<float>(side)});
    Ball(head, "EarInside", kPink, {x, 1.12f, 0.28f}, {0.08f, 0.42f, 0.05f},
         {0, 0, 8.0f * static_cast<float>(side)});
    Ball(m, "Foot", fur, {0.2f * static_cast<float>(side), 0.08f, 0.2f}, {0.2f, 0.14f, 0.3f});
  }
  Eyes(head, 0.12f, 0.8f, 0.48f, 0.12f);
  Ball(head, "Nose", kPink, {0, 0.7f, 0.53f}, {0.09f, 0.07f, 0.07f});
  Ball(Joint(m, "Tail", {0, 0.4f, -0.4f}), "Puff", kSnow, {0, 0.4f, -0.46f}, {0.26f, 0.26f, 0.26f});
}

void Hedgehog(GameObject& m) {
  const engine::Color spines = Rgb(112, 80, 58);
  const engine::Color face = Rgb(236, 204, 160);
  Ball(m, "Body", spines, {0, 0.3f, -0.05f}, {0.86f, 0.56f, 0.96f});
  // The back row of spines is what a hedgehog wags.
  const Pivot tail = Joint(m, "Tail", {0, 0.5f, -0.35f});
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 5; ++i) {
      const float x = (static_cast<float>(i) - 2.0f) * 0.17f;
      const float z = -0.35f + static_cast<float>(row) * 0.25f;
      Ball(row == 0 ? tail : Whole(m), "Spine", Rgb(88, 62, 46),
           {x, 0.5f + 0.05f * static_cast<float>(2 - std::abs(i - 2)), z}, {0.1f, 0.3f, 0.1f},
           {-30.0f + 15.0f * static_cast<float>(row), 0, -18.0f * (static_cast<float>(i) - 2.0f)});
    }
  }
  const Pivot head = Joint(m, "Head", {0, 0.3f, 0.3f});
  Ball(head, "Face", face, {0, 0.3f, 0.42f}, {0.42f, 0.34f, 0.42f});
  Ball(head, "Snout", face, {0, 0.26f, 0.62f}, {0.18f, 0.16f, 0.22f});
  Ball(head, "Nose", kInk, {0, 0.28f, 0.73f}, {0.08f, 0.08f, 0.08f});
  Eyes(head, 0.11f, 0.38f, 0.55f, 0.09f);
}

void Owl(GameObject& m) {
  const engine::Color feathers = Rgb(156, 122, 92);
  const engine::Color wings = Rgb(130, 98, 72);
  Ball(m, "Body", feathers, {0, 0.46f, 0}, {0.66f, 0.86f, 0.6f});
  Ball(m, "Belly", Rgb(238, 220, 180), {0, 0.4f, 0.14f}, {0.46f, 0.58f, 0.4f});
  const Pivot head = Joint(m, "Head", {0, 0.62f, 0.1f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "Wing", wings, {0.32f * s, 0.46f, -0.02f}, {0.18f, 0.6f, 0.42f}, {0, 0, 10.0f * s});
    Ball(head, "Tuft", feathers, {0.2f * s, 0.92f, 0.05f}, {0.12f, 0.24f, 0.1f},
         {0, 0, -25.0f * s});
    Ball(head, "EyeRing", Rgb(250, 200, 70), {0.15f * s, 0.7f, 0.24f}, {0.27f, 0.27f, 0.08f});
    Ball(m, "Talon", Rgb(240, 170, 60), {0.14f * s, 0.05f, 0.12f}, {0.16f, 0.08f, 0.2f});
  }
  Eyes(head, 0.15f, 0.7f, 0.28f, 0.17f);
  Ball(head, "Beak", Rgb(240, 160, 50), {0, 0.58f, 0.33f}, {0.1f, 0.14f, 0.1f});
  Ball(Joint(m, "Tail", {0, 0.2f, -0.24f}), "Feathers", wings, {0, 0.16f, -0.34f},
       {0.3f, 0.08f, 0.3f}, {-25.0f, 0, 0});
}

void Duck(GameObject& m) {
  const engine::Color yellow = Rgb(252, 214, 74);
  const engine::Color orange = Rgb(246, 146, 46);
  Ball(m, "Body", yellow, {0, 0.32f, -0.08f}, {0.66f, 0.5f, 0.86f});
  Ball(Joint(m, "Tail", {0, 0.44f, -0.4f}), "Feathers", yellow, {0, 0.48f, -0.48f},
       {0.24f, 0.24f, 0.3f}, {-35.0f, 0, 0});
  const Pivot head = Joint(m, "Head", {0, 0.56f, 0.22f});
  Ball(head, "Face", yellow, {0, 0.74f, 0.3f}, {0.44f, 0.42f, 0.42f});
  Ball(head, "Beak", orange, {0, 0.66f, 0.56f}, {0.26f, 0.09f, 0.22f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "Wing", Rgb(240, 196, 60), {0.32f * s, 0.36f, -0.08f}, {0.14f, 0.3f, 0.5f});
    Ball(m, "Foot", orange, {0.16f * s, 0.04f, 0.12f}, {0.2f, 0.06f, 0.26f});
  }
  Eyes(head, 0.13f, 0.82f, 0.46f, 0.1f);
}

void Frog(GameObject& m) {
  const engine::Color green = Rgb(112, 192, 92);
  const engine::Color limbs = Rgb(96, 170, 80);
  Ball(m, "Body", green, {0, 0.28f, -0.05f}, {0.8f, 0.5f, 0.76f});
  Ball(m, "Belly", Rgb(210, 236, 150), {0, 0.22f, 0.18f}, {0.56f, 0.32f, 0.4f});
  // A frog has no tail: its back legs do the wagging.
  const Pivot tail = Joint(m, "Tail", {0, 0.12f, -0.2f});
  const Pivot head = Joint(m, "Head", {0, 0.36f, 0.1f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(head, "EyeBump", green, {0.2f * s, 0.56f, 0.18f}, {0.26f, 0.24f, 0.26f});
    Ball(tail, "Leg", limbs, {0.38f * s, 0.12f, -0.2f}, {0.24f, 0.16f, 0.42f});
    Ball(m, "Hand", limbs, {0.24f * s, 0.05f, 0.34f}, {0.16f, 0.06f, 0.16f});
    Ball(head, "Cheek", kPink, {0.28f * s, 0.32f, 0.3f}, {0.1f, 0.07f, 0.05f});
  }
  Eyes(head, 0.2f, 0.6f, 0.26f, 0.14f);
  Ball(head, "Smile", Rgb(70, 120, 60), {0, 0.3f, 0.36f}, {0.3f, 0.03f, 0.05f});
}

}  // namespace

void BuildSkunkModel(GameObject& m) {
  Ball(m, "Body", kInk, {0, 0.38f, -0.05f}, {0.74f, 0.56f, 0.98f});
  Ball(m, "Stripe", kSnow, {0, 0.62f, -0.05f}, {0.26f, 0.16f, 0.9f});
  const Pivot head = Joint(m, "Head", {0, 0.5f, 0.3f});
  Ball(head, "Face", kInk, {0, 0.56f, 0.46f}, {0.5f, 0.44f, 0.48f});
  Ball(head, "Blaze", kSnow, {0, 0.72f, 0.58f}, {0.1f, 0.1f, 0.26f});
  Ball(head, "Snout", Rgb(70, 66, 78), {0, 0.48f, 0.68f}, {0.2f, 0.16f, 0.2f});
  Ball(head, "Nose", kPink, {0, 0.5f, 0.79f}, {0.09f, 0.07f, 0.06f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(head, "Ear", kInk, {0.17f * s, 0.8f, 0.42f}, {0.15f, 0.15f, 0.08f});
    Ball(head, "EarInside", kPink, {0.17f * s, 0.8f, 0.45f}, {0.08f, 0.08f, 0.03f});
    Ball(m, "FrontFoot", Rgb(60, 58, 70), {0.22f * s, 0.07f, 0.3f}, {0.18f, 0.12f, 0.24f});
    Ball(m, "BackFoot", Rgb(60, 58, 70), {0.24f * s, 0.07f, -0.36f}, {0.2f, 0.12f, 0.26f});
  }
  Eyes(head, 0.12f, 0.62f, 0.66f, 0.11f);
  // The big bushy tail, raised over the back, tipped white.
  const Pivot tail = Joint(m, "Tail", {0, 0.55f, -0.45f});
  Ball(tail, "Brush", kInk, {0, 0.8f, -0.56f}, {0.46f, 0.72f, 0.38f}, {-20.0f, 0, 0});
  Ball(tail, "TailStripe", kSnow, {0, 0.92f, -0.5f}, {0.18f, 0.5f, 0.3f}, {-20.0f, 0, 0});
  Ball(tail, "TailTip", kSnow, {0, 1.18f, -0.66f}, {0.3f, 0.28f, 0.26f});
}

void BuildFriendModel(GameObject& model, int difficulty) {
  switch (difficulty) {
    case 0:
      Bunny(model);
      break;
    case 1:
      Hedgehog(model);
      break;
    case 2:
      Owl(model);
      break;
    case 3:
      Duck(model);
      break;
    default:
      Frog(model);
      break;
  }
}

const char* FriendCall(int difficulty) {
  switch (difficulty) {
    case 0:
      return "Sounds/Animal/Bunny";
    case 1:
      return "Sounds/Animal/Hedgehog";
    case 2:
      return "Sounds/Animal/Owl";
    case 3:
      return "Sounds/Animal/Duck";
    default:
      return "Sounds/Animal/Frog";
  }
}

}  // namespace game
