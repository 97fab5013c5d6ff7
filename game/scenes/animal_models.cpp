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

void Ball(GameObject& model, const char* name, engine::Color color, Vector3 position, Vector3 scale,
          Vector3 euler = {}) {
  Part(model, name, Sphere(), kit::Paint(color), {.position = position, .scale = scale, .euler = euler});
}

// Two eyes looking forward (+z): white, with a dark pupil and a glint.
void Eyes(GameObject& model, float spread, float height, float depth, float size) {
  for (int side : {-1, 1}) {
    const float x = spread * static_cast<float>(side);
    Ball(model, "Eye", Rgb(255, 255, 255), {x, height, depth}, {size, size, size * 0.7f});
    Ball(model, "Pupil", Rgb(30, 24, 28), {x, height, depth + size * 0.3f}, Vector3::One() * (size * 0.55f));
    Ball(model, "Glint", Rgb(255, 255, 255), {x + size * 0.12f, height + size * 0.14f, depth + size * 0.52f},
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
  Ball(m, "Head", fur, {0, 0.74f, 0.3f}, {0.48f, 0.44f, 0.44f});
  for (int side : {-1, 1}) {
    const float x = 0.12f * static_cast<float>(side);
    Ball(m, "Ear", fur, {x, 1.14f, 0.24f}, {0.14f, 0.56f, 0.1f}, {0, 0, 8.0f * static_cast<float>(side)});
    Ball(m, "EarInside", kPink, {x, 1.12f, 0.28f}, {0.08f, 0.42f, 0.05f}, {0, 0, 8.0f * static_cast<float>(side)});
    Ball(m, "Foot", fur, {0.2f * static_cast<float>(side), 0.08f, 0.2f}, {0.2f, 0.14f, 0.3f});
  }
  Eyes(m, 0.12f, 0.8f, 0.48f, 0.12f);
  Ball(m, "Nose", kPink, {0, 0.7f, 0.53f}, {0.09f, 0.07f, 0.07f});
  Ball(m, "Tail", kSnow, {0, 0.4f, -0.46f}, {0.26f, 0.26f, 0.26f});
}

void Hedgehog(GameObject& m) {
  const engine::Color spines = Rgb(112, 80, 58);
  const engine::Color face = Rgb(236, 204, 160);
  Ball(m, "Body", spines, {0, 0.3f, -0.05f}, {0.86f, 0.56f, 0.96f});
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 5; ++i) {
      const float x = (static_cast<float>(i) - 2.0f) * 0.17f;
      const float z = -0.35f + static_cast<float>(row) * 0.25f;
      Ball(m, "Spine", Rgb(88, 62, 46), {x, 0.5f + 0.05f * static_cast<float>(2 - std::abs(i - 2)), z},
           {0.1f, 0.3f, 0.1f}, {-30.0f + 15.0f * static_cast<float>(row), 0, -18.0f * (static_cast<float>(i) - 2.0f)});
    }
  }
  Ball(m, "Face", face, {0, 0.3f, 0.42f}, {0.42f, 0.34f, 0.42f});
  Ball(m, "Snout", face, {0, 0.26f, 0.62f}, {0.18f, 0.16f, 0.22f});
  Ball(m, "Nose", kInk, {0, 0.28f, 0.73f}, {0.08f, 0.08f, 0.08f});
  Eyes(m, 0.11f, 0.38f, 0.55f, 0.09f);
}

void Owl(GameObject& m) {
  const engine::Color feathers = Rgb(156, 122, 92);
  Ball(m, "Body", feathers, {0, 0.46f, 0}, {0.66f, 0.86f, 0.6f});
  Ball(m, "Belly", Rgb(238, 220, 180), {0, 0.4f, 0.14f}, {0.46f, 0.58f, 0.4f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "Wing", Rgb(130, 98, 72), {0.32f * s, 0.46f, -0.02f}, {0.18f, 0.6f, 0.42f}, {0, 0, 10.0f * s});
    Ball(m, "Tuft", feathers, {0.2f * s, 0.92f, 0.05f}, {0.12f, 0.24f, 0.1f}, {0, 0, -25.0f * s});
    Ball(m, "EyeRing", Rgb(250, 200, 70), {0.15f * s, 0.7f, 0.24f}, {0.27f, 0.27f, 0.08f});
    Ball(m, "Talon", Rgb(240, 170, 60), {0.14f * s, 0.05f, 0.12f}, {0.16f, 0.08f, 0.2f});
  }
  Eyes(m, 0.15f, 0.7f, 0.28f, 0.17f);
  Ball(m, "Beak", Rgb(240, 160, 50), {0, 0.58f, 0.33f}, {0.1f, 0.14f, 0.1f});
}

void Duck(GameObject& m) {
  const engine::Color yellow = Rgb(252, 214, 74);
  const engine::Color orange = Rgb(246, 146, 46);
  Ball(m, "Body", yellow, {0, 0.32f, -0.08f}, {0.66f, 0.5f, 0.86f});
  Ball(m, "Tail", yellow, {0, 0.48f, -0.48f}, {0.24f, 0.24f, 0.3f}, {-35.0f, 0, 0});
  Ball(m, "Head", yellow, {0, 0.74f, 0.3f}, {0.44f, 0.42f, 0.42f});
  Ball(m, "Beak", orange, {0, 0.66f, 0.56f}, {0.26f, 0.09f, 0.22f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "Wing", Rgb(240, 196, 60), {0.32f * s, 0.36f, -0.08f}, {0.14f, 0.3f, 0.5f});
    Ball(m, "Foot", orange, {0.16f * s, 0.04f, 0.12f}, {0.2f, 0.06f, 0.26f});
  }
  Eyes(m, 0.13f, 0.82f, 0.46f, 0.1f);
}

void Frog(GameObject& m) {
  const engine::Color green = Rgb(112, 192, 92);
  Ball(m, "Body", green, {0, 0.28f, -0.05f}, {0.8f, 0.5f, 0.76f});
  Ball(m, "Belly", Rgb(210, 236, 150), {0, 0.22f, 0.18f}, {0.56f, 0.32f, 0.4f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "EyeBump", green, {0.2f * s, 0.56f, 0.18f}, {0.26f, 0.24f, 0.26f});
    Ball(m, "Leg", Rgb(96, 170, 80), {0.38f * s, 0.12f, -0.2f}, {0.24f, 0.16f, 0.42f});
    Ball(m, "Hand", Rgb(96, 170, 80), {0.24f * s, 0.05f, 0.34f}, {0.16f, 0.06f, 0.16f});
    Ball(m, "Cheek", kPink, {0.28f * s, 0.32f, 0.3f}, {0.1f, 0.07f, 0.05f});
  }
  Eyes(m, 0.2f, 0.6f, 0.26f, 0.14f);
  Ball(m, "Smile", Rgb(70, 120, 60), {0, 0.3f, 0.36f}, {0.3f, 0.03f, 0.05f});
}

}  // namespace

void BuildSkunkModel(GameObject& m) {
  Ball(m, "Body", kInk, {0, 0.38f, -0.05f}, {0.74f, 0.56f, 0.98f});
  Ball(m, "Stripe", kSnow, {0, 0.62f, -0.05f}, {0.26f, 0.16f, 0.9f});
  Ball(m, "Head", kInk, {0, 0.56f, 0.46f}, {0.5f, 0.44f, 0.48f});
  Ball(m, "Blaze", kSnow, {0, 0.72f, 0.58f}, {0.1f, 0.1f, 0.26f});
  Ball(m, "Snout", Rgb(70, 66, 78), {0, 0.48f, 0.68f}, {0.2f, 0.16f, 0.2f});
  Ball(m, "Nose", kPink, {0, 0.5f, 0.79f}, {0.09f, 0.07f, 0.06f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    Ball(m, "Ear", kInk, {0.17f * s, 0.8f, 0.42f}, {0.15f, 0.15f, 0.08f});
    Ball(m, "EarInside", kPink, {0.17f * s, 0.8f, 0.45f}, {0.08f, 0.08f, 0.03f});
    Ball(m, "FrontFoot", Rgb(60, 58, 70), {0.22f * s, 0.07f, 0.3f}, {0.18f, 0.12f, 0.24f});
    Ball(m, "BackFoot", Rgb(60, 58, 70), {0.24f * s, 0.07f, -0.36f}, {0.2f, 0.12f, 0.26f});
  }
  Eyes(m, 0.12f, 0.62f, 0.66f, 0.11f);
  // The big bushy tail, raised over the back, tipped white.
  Ball(m, "Tail", kInk, {0, 0.8f, -0.56f}, {0.46f, 0.72f, 0.38f}, {-20.0f, 0, 0});
  Ball(m, "TailStripe", kSnow, {0, 0.92f, -0.5f}, {0.18f, 0.5f, 0.3f}, {-20.0f, 0, 0});
  Ball(m, "TailTip", kSnow, {0, 1.18f, -0.66f}, {0.3f, 0.28f, 0.26f});
}

void BuildFriendModel(GameObject& model, int difficulty) {
  switch (difficulty) {
    case 0: Bunny(model); break;
    case 1: Hedgehog(model); break;
    case 2: Owl(model); break;
    case 3: Duck(model); break;
    default: Frog(model); break;
  }
}

}  // namespace game
