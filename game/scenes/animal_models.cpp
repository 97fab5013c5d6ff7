/*
 * Models the animals as coloured balls sorted into groups that can turn on their own. Each
 * animal's function fills a RoundModel: the whole body first, then the joints, each with its
 * pivot. Ball positions are the model's own, not measured from the joint, with +z to the front.
 * The two Build functions make each RoundModel once, keep it for the rest of the run and dress the
 * objects passed in from it. FriendCall picks a sound key by the same difficulty.
 */
#include "game/scenes/animal_models.h"

#include <cstdlib>

#include "game/scenes/model_kit.h"
#include "game/scenes/round_model.h"

namespace game {
namespace {

using engine::Vector3;
using kit::Rgb;
using Group = RoundModel::Group;

// Two eyes looking forward (+z): white, with a dark pupil and a glint.
void Eyes(Group& head, float spread, float height, float depth, float size) {
  // The three centres step forward by 0, 0.3 and 0.52 of the size, so the pupil shows in front of
  // the white and the glint in front of the pupil. For the bunny, with size 0.12 and depth 0.48,
  // that gives z = 0.48, 0.516 and about 0.542.
  for (int side : {-1, 1}) {
    const float x = spread * static_cast<float>(side);
    head.Ball(Rgb(255, 255, 255), {x, height, depth}, {size, size, size * 0.7f});
    head.Ball(Rgb(30, 24, 28), {x, height, depth + size * 0.3f}, Vector3::One() * (size * 0.55f));
    // The glint's x offset is not multiplied by side: both eyes catch the light on the same side,
    // as from one lamp.
    head.Ball(Rgb(255, 255, 255), {x + size * 0.12f, height + size * 0.14f, depth + size * 0.52f},
              Vector3::One() * (size * 0.18f));
  }
}

constexpr engine::Color kInk = Rgb(40, 38, 48);
constexpr engine::Color kSnow = Rgb(250, 250, 246);
constexpr engine::Color kPink = Rgb(245, 150, 170);

void Bunny(RoundModel& m) {
  Group& body = m.Whole();
  const engine::Color fur = Rgb(214, 178, 140);
  body.Ball(fur, {0, 0.36f, -0.05f}, {0.62f, 0.6f, 0.72f});
  body.Ball(kSnow, {0, 0.32f, 0.15f}, {0.42f, 0.42f, 0.42f});
  // The body's group is used again after this joint is added, so a Group reference must stay valid
  // while RoundModel takes on more joints.
  Group& head = m.Joint("Head", {0, 0.58f, 0.22f});
  head.Ball(fur, {0, 0.74f, 0.3f}, {0.48f, 0.44f, 0.44f});
  // Side flips x and the ears' roll together, so the ears lean by the same 8 degrees in opposite
  // directions. The ears go into the head's group and turn with it, while the feet stay with the
  // body.
  for (int side : {-1, 1}) {
    const float x = 0.12f * static_cast<float>(side);
    head.Ball(fur, {x, 1.14f, 0.24f}, {0.14f, 0.56f, 0.1f},
              {0, 0, 8.0f * static_cast<float>(side)});
    head.Ball(kPink, {x, 1.12f, 0.28f}, {0.08f, 0.42f, 0.05f},
              {0, 0, 8.0f * static_cast<float>(side)});
    body.Ball(fur, {0.2f * static_cast<float>(side), 0.08f, 0.2f}, {0.2f, 0.14f, 0.3f});
  }
  Eyes(head, 0.12f, 0.8f, 0.48f, 0.12f);
  head.Ball(kPink, {0, 0.7f, 0.53f}, {0.09f, 0.07f, 0.07f});
  m.Joint("Tail", {0, 0.4f, -0.4f}).Ball(kSnow, {0, 0.4f, -0.46f}, {0.26f, 0.26f, 0.26f});
}

void Hedgehog(RoundModel& m) {
  Group& body = m.Whole();
  const engine::Color spines = Rgb(112, 80, 58);
  const engine::Color face = Rgb(236, 204, 160);
  body.Ball(spines, {0, 0.3f, -0.05f}, {0.86f, 0.56f, 0.96f});
  // The back row of spines is what a hedgehog wags.
  Group& tail = m.Joint("Tail", {0, 0.5f, -0.35f});
  // Three rows of five spines. Across a row, x runs from -0.34 to 0.34, the heights are 0.5, 0.55,
  // 0.6, 0.55, 0.5 to follow the round back, and the roll goes from 36 to -36 degrees to fan the
  // spines outwards. Row 0 lies at z = -0.35 with a pitch of -30, row 2 at 0.15 with none.
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 5; ++i) {
      const float x = (static_cast<float>(i) - 2.0f) * 0.17f;
      const float z = -0.35f + static_cast<float>(row) * 0.25f;
      (row == 0 ? tail : body)
          .Ball(Rgb(88, 62, 46), {x, 0.5f + 0.05f * static_cast<float>(2 - std::abs(i - 2)), z},
                {0.1f, 0.3f, 0.1f},
                {-30.0f + 15.0f * static_cast<float>(row), 0,
                 -18.0f * (static_cast<float>(i) - 2.0f)});
    }
  }
  Group& head = m.Joint("Head", {0, 0.3f, 0.3f});
  head.Ball(face, {0, 0.3f, 0.42f}, {0.42f, 0.34f, 0.42f});
  head.Ball(face, {0, 0.26f, 0.62f}, {0.18f, 0.16f, 0.22f});
  head.Ball(kInk, {0, 0.28f, 0.73f}, {0.08f, 0.08f, 0.08f});
  Eyes(head, 0.11f, 0.38f, 0.55f, 0.09f);
}

void Owl(RoundModel& m) {
  Group& body = m.Whole();
  const engine::Color feathers = Rgb(156, 122, 92);
  const engine::Color wings = Rgb(130, 98, 72);
  body.Ball(feathers, {0, 0.46f, 0}, {0.66f, 0.86f, 0.6f});
  body.Ball(Rgb(238, 220, 180), {0, 0.4f, 0.14f}, {0.46f, 0.58f, 0.4f});
  Group& head = m.Joint("Head", {0, 0.62f, 0.1f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    body.Ball(wings, {0.32f * s, 0.46f, -0.02f}, {0.18f, 0.6f, 0.42f}, {0, 0, 10.0f * s});
    head.Ball(feathers, {0.2f * s, 0.92f, 0.05f}, {0.12f, 0.24f, 0.1f}, {0, 0, -25.0f * s});
    // These discs share the eyes' x of 0.15 and height of 0.7 but are wider, 0.27 against 0.17,
    // and sit 0.04 further back, so they show as a ring around each eye. Move them together with
    // the Eyes call below.
    head.Ball(Rgb(250, 200, 70), {0.15f * s, 0.7f, 0.24f}, {0.27f, 0.27f, 0.08f});
    body.Ball(Rgb(240, 170, 60), {0.14f * s, 0.05f, 0.12f}, {0.16f, 0.08f, 0.2f});
  }
  Eyes(head, 0.15f, 0.7f, 0.28f, 0.17f);
  head.Ball(Rgb(240, 160, 50), {0, 0.58f, 0.33f}, {0.1f, 0.14f, 0.1f});
  m.Joint("Tail", {0, 0.2f, -0.24f})
      .Ball(wings, {0, 0.16f, -0.34f}, {0.3f, 0.08f, 0.3f}, {-25.0f, 0, 0});
}

void Duck(RoundModel& m) {
  Group& body = m.Whole();
  const engine::Color yellow = Rgb(252, 214, 74);
  const engine::Color orange = Rgb(246, 146, 46);
  body.Ball(yellow, {0, 0.32f, -0.08f}, {0.66f, 0.5f, 0.86f});
  m.Joint("Tail", {0, 0.44f, -0.4f})
      .Ball(yellow, {0, 0.48f, -0.48f}, {0.24f, 0.24f, 0.3f}, {-35.0f, 0, 0});
  Group& head = m.Joint("Head", {0, 0.56f, 0.22f});
  head.Ball(yellow, {0, 0.74f, 0.3f}, {0.44f, 0.42f, 0.42f});
  head.Ball(orange, {0, 0.66f, 0.56f}, {0.26f, 0.09f, 0.22f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    body.Ball(Rgb(240, 196, 60), {0.32f * s, 0.36f, -0.08f}, {0.14f, 0.3f, 0.5f});
    body.Ball(orange, {0.16f * s, 0.04f, 0.12f}, {0.2f, 0.06f, 0.26f});
  }
  Eyes(head, 0.13f, 0.82f, 0.46f, 0.1f);
}

void Frog(RoundModel& m) {
  Group& body = m.Whole();
  const engine::Color green = Rgb(112, 192, 92);
  const engine::Color limbs = Rgb(96, 170, 80);
  body.Ball(green, {0, 0.28f, -0.05f}, {0.8f, 0.5f, 0.76f});
  body.Ball(Rgb(210, 236, 150), {0, 0.22f, 0.18f}, {0.56f, 0.32f, 0.4f});
  // A frog has no tail: its back legs do the wagging.
  Group& tail = m.Joint("Tail", {0, 0.12f, -0.2f});
  // The body's ball serves as the face too: this group holds only the eye bulges, cheeks, eyes and
  // mouth, which move over the body when the head turns.
  Group& head = m.Joint("Head", {0, 0.36f, 0.1f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    head.Ball(green, {0.2f * s, 0.56f, 0.18f}, {0.26f, 0.24f, 0.26f});
    tail.Ball(limbs, {0.38f * s, 0.12f, -0.2f}, {0.24f, 0.16f, 0.42f});
    body.Ball(limbs, {0.24f * s, 0.05f, 0.34f}, {0.16f, 0.06f, 0.16f});
    head.Ball(kPink, {0.28f * s, 0.32f, 0.3f}, {0.1f, 0.07f, 0.05f});
  }
  Eyes(head, 0.2f, 0.6f, 0.26f, 0.14f);
  head.Ball(Rgb(70, 120, 60), {0, 0.3f, 0.36f}, {0.3f, 0.03f, 0.05f});
}

void Skunk(RoundModel& m) {
  Group& body = m.Whole();
  body.Ball(kInk, {0, 0.38f, -0.05f}, {0.74f, 0.56f, 0.98f});
  body.Ball(kSnow, {0, 0.62f, -0.05f}, {0.26f, 0.16f, 0.9f});
  Group& head = m.Joint("Head", {0, 0.5f, 0.3f});
  head.Ball(kInk, {0, 0.56f, 0.46f}, {0.5f, 0.44f, 0.48f});
  head.Ball(kSnow, {0, 0.72f, 0.58f}, {0.1f, 0.1f, 0.26f});
  head.Ball(Rgb(70, 66, 78), {0, 0.48f, 0.68f}, {0.2f, 0.16f, 0.2f});
  head.Ball(kPink, {0, 0.5f, 0.79f}, {0.09f, 0.07f, 0.06f});
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    head.Ball(kInk, {0.17f * s, 0.8f, 0.42f}, {0.15f, 0.15f, 0.08f});
    head.Ball(kPink, {0.17f * s, 0.8f, 0.45f}, {0.08f, 0.08f, 0.03f});
    body.Ball(Rgb(60, 58, 70), {0.22f * s, 0.07f, 0.3f}, {0.18f, 0.12f, 0.24f});
    body.Ball(Rgb(60, 58, 70), {0.24f * s, 0.07f, -0.36f}, {0.2f, 0.12f, 0.26f});
  }
  Eyes(head, 0.12f, 0.62f, 0.66f, 0.11f);
  // The big bushy tail, raised over the back, tipped white; it leans back over the
  // body rather than standing tall, which the camera's tilt would draw over the
  // tile behind.
  Group& tail = m.Joint("Tail", {0, 0.55f, -0.45f});
  tail.Ball(kInk, {0, 0.72f, -0.52f}, {0.46f, 0.54f, 0.4f}, {-40.0f, 0, 0});
  // The white streak has the same tilt as the dark ball, so it runs along the tail; being
  // narrower, it leaves dark fur on both sides.
  tail.Ball(kSnow, {0, 0.81f, -0.47f}, {0.18f, 0.4f, 0.3f}, {-40.0f, 0, 0});
  tail.Ball(kSnow, {0, 0.96f, -0.64f}, {0.3f, 0.26f, 0.26f});
}

}  // namespace

void BuildSkunkModel(engine::GameObject& model) {
  static const RoundModel skunk = RoundModel::Make(Skunk);
  skunk.Dress(model);
}

void BuildFriendModel(engine::GameObject& model, int difficulty) {
  // Each made on first use, so a run merges only the friends it shows.
  switch (difficulty) {
    case 0: {
      static const RoundModel bunny = RoundModel::Make(Bunny);
      bunny.Dress(model);
      break;
    }
    case 1: {
      static const RoundModel hedgehog = RoundModel::Make(Hedgehog);
      hedgehog.Dress(model);
      break;
    }
    case 2: {
      static const RoundModel owl = RoundModel::Make(Owl);
      owl.Dress(model);
      break;
    }
    case 3: {
      static const RoundModel duck = RoundModel::Make(Duck);
      duck.Dress(model);
      break;
    }
    // Takes every value outside 0 to 3, negative ones included, so an unexpected difficulty still
    // gets a frog. FriendCall falls back the same way; an animal added here needs its case there
    // too, or it would call with the frog's voice.
    default: {
      static const RoundModel frog = RoundModel::Make(Frog);
      frog.Dress(model);
      break;
    }
  }
}

// The keys are string literals, so the pointer stays valid and the caller frees nothing.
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
