/*
 * Casts rays at box colliders in a world and checks which box is hit, where, and on what terms.
 * The fixture opens an empty scene, Box() fills it, and HitObject() reduces a raycast to the
 * object it found. Most rays start at z = -10 and run along +z, so expected distances are ten plus
 * the z of the face they meet. Raycasts see changes to the scene at once; only the final removal
 * of destroyed objects waits for Step().
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

#include "tests/support/log_capture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Quaternion;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class RaycastTest : public testing_support::WorldFixture {
 protected:
  // The scene has to be open before a test body creates its first object.
  RaycastTest() { OpenEmptyScene(); }

  // The position is local, so with a parent the box ends up where the parent's transform puts it.
  // The returned object belongs to the world.
  GameObject& Box(const std::string& name, Vector3 position, Vector3 size = Vector3::One(),
                  GameObject* parent = nullptr) {
    GameObject& object = world().CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }

  // A null result means a miss. The defaults give an unlimited ray that passes through the Ignore
  // Raycast layer, so tests that need that layer have to hand in a mask.
  [[nodiscard]] GameObject* HitObject(const Ray& ray, float maxDistance = Physics::kInfinity,
                                      LayerMask mask = LayerMask::DefaultRaycastLayers()) {
    RaycastHit hit;
    return Physics::Raycast(world(), ray, maxDistance, mask, hit) ? hit.object.Get() : nullptr;
  }

  const Ray alongZ_{{0, 0, -10}, {0, 0, 1}};
};

TEST_F(RaycastTest, TheNearestBoxIsHitWhateverOrderTheBoxesWereMadeIn) {
  // The nearest box is made second of three, so neither "first made" nor "last made" would give
  // the right answer by luck.
  Box("far", {0, 0, 10});
  GameObject& nearBox = Box("near", {0, 0, 5});
  Box("middle", {0, 0, 7});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), alongZ_, 100.0f, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.object.Get(), &nearBox);
  EXPECT_EQ(hit.collider.Get(), nearBox.GetComponent<BoxCollider>());
  EXPECT_TRUE(hit.rigidbody.IsEmpty());
  // The near box spans z from 4.5 to 5.5, and from -10 to 4.5 is 14.5. The normal points back
  // against the ray.
  EXPECT_NEAR(hit.distance, 14.5f, kTolerance);
  ExpectNear(hit.point, {0, 0, 4.5f});
  ExpectNear(hit.normal, {0, 0, -1});
}

TEST_F(RaycastTest, LengthReachesExactlyToTheFaceAndBoxesBehindTheRayAreNotHit) {
  Box("box", {0, 0, 5});
  // The face lies at 14.5, so the two lengths fall just short of it and exactly on it; the maximum
  // distance is inclusive.
  EXPECT_EQ(HitObject(alongZ_, 14.49f), nullptr);
  EXPECT_NE(HitObject(alongZ_, 14.5f), nullptr);
  EXPECT_EQ(HitObject(Ray({0, 0, 10}, {0, 0, 1})), nullptr);
}

TEST_F(RaycastTest, BoxesAtEqualDistanceGoToTheOneEnabledFirst) {
  GameObject& first = Box("first", {0, 0, 5});
  // Both boxes fill the same space, so distance cannot decide and the order of enabling has to,
  // which keeps the result stable.
  Box("second", {0, 0, 5});
  EXPECT_EQ(HitObject(alongZ_), &first);
}

TEST_F(RaycastTest, LayerMasksChooseWhichBoxesTheRayCanHit) {
  // The three boxes stand in a row at z 2, 4 and 6. Each mask shows its effect by which of them
  // becomes the first one the ray may hit.
  GameObject& ignored = Box("ignored", {0, 0, 2});
  ignored.SetLayer(LayerMask::kIgnoreRaycast);
  GameObject& tiles = Box("tiles", {0, 0, 4});
  tiles.SetLayer(6);
  GameObject& ground = Box("ground", {0, 0, 6});

  struct Case {
    const char* what;
    LayerMask mask;
    GameObject* expected;
  };
  const Case cases[] = {
      {"default layers pass through Ignore Raycast", LayerMask::DefaultRaycastLayers(), &tiles},
      {"everything includes Ignore Raycast", LayerMask::Everything(), &ignored},
      {"only the tile layer", LayerMask::Of(6), &tiles},
      {"only Default", LayerMask::Of(LayerMask::kDefault), &ground},
      {"a layer nobody is on", LayerMask::Of(7), nullptr},
      {"everything but the tiles and Ignore Raycast",
       LayerMask::DefaultRaycastLayers() & ~LayerMask::Of(6), &ground},
  };
  for (const Case& c : cases) EXPECT_EQ(HitObject(alongZ_, 100.0f, c.mask), c.expected) << c.what;
}

TEST_F(RaycastTest, DisabledInactiveAndDyingCollidersAreSkippedAndComeBackWhenActiveAgain) {
  struct Case {
    const char* what;
    std::function<void(GameObject& front, GameObject& parent)> hide;
    std::function<void(GameObject& front, GameObject& parent)> show;
  };
  // Each case gives a way to hide the front box and the matching way back: through the collider,
  // its object or the parent.
  const Case cases[] = {
      {"collider disabled",
       [](GameObject& f, GameObject&) { f.GetComponent<BoxCollider>()->SetEnabled(false); },
       [](GameObject& f, GameObject&) { f.GetComponent<BoxCollider>()->SetEnabled(true); }},
      {"object inactive", [](GameObject& f, GameObject&) { f.SetActive(false); },
       [](GameObject& f, GameObject&) { f.SetActive(true); }},
      {"parent inactive", [](GameObject&, GameObject& p) { p.SetActive(false); },
       [](GameObject&, GameObject& p) { p.SetActive(true); }},
  };
  // Stands behind every front box and takes the hit whenever the front one is out of play.
  GameObject& back = Box("back", {0, 0, 8});
  for (const Case& c : cases) {
    GameObject& parent = world().CreateObject("parent");
    // Hangs below the parent, so that switching off or destroying the parent must reach it as
    // well.
    GameObject& front = Box("front", {0, 0, 2}, Vector3::One(), &parent);
    c.hide(front, parent);
    EXPECT_EQ(HitObject(alongZ_), &back) << c.what;
    c.show(front, parent);
    EXPECT_EQ(HitObject(alongZ_), &front) << c.what;
    // Destruction is finished only by Step(), but raycasts must ignore the box from this call on.
    // The same check follows before and after the step, and the step also clears the way for the
    // next case.
    world().Destroy(parent);
    EXPECT_EQ(HitObject(alongZ_), &back) << c.what << ": destroyed this frame";
    Step();
    EXPECT_EQ(HitObject(alongZ_), &back) << c.what << ": after the destruction";
  }

  // Here the collider is added while its object is inactive, so it must stay out of raycasts until
  // the activation. At z = 1 it would otherwise be the nearest box.
  GameObject& late = world().CreateObject("late");
  late.SetActive(false);
  late.GetTransform().SetLocalPosition({0, 0, 1});
  late.AddComponent<BoxCollider>();
  EXPECT_EQ(HitObject(alongZ_), &back) << "added to an inactive object";
  late.SetActive(true);
  EXPECT_EQ(HitObject(alongZ_), &late) << "that object activated";
}

TEST_F(RaycastTest, AHitReportsTheObjectOfTheRigidbodyTheColliderBelongsTo) {
  GameObject& piece = world().CreateObject("piece");
  piece.AddComponent<engine::Rigidbody>();
  // The collider sits two levels below the rigidbody, so the body has to be found by climbing past
  // a cell that has none.
  GameObject& cell = world().CreateObject("cell", &piece);
  GameObject& floor = Box("floor", {0, 0, 3}, Vector3::One(), &cell);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), alongZ_, hit));
  // With a rigidbody above it, the hit names the body's object; the box itself can still be
  // reached through hit.collider.
  EXPECT_EQ(hit.object.Get(), &piece);
  EXPECT_EQ(hit.rigidbody.Get(), piece.GetComponent<engine::Rigidbody>());
  EXPECT_EQ(hit.collider.Get(), floor.GetComponent<BoxCollider>());

  // The nearest body wins: a rigidbody lower in the tree stands for what is below it.
  cell.AddComponent<engine::Rigidbody>();
  ASSERT_TRUE(Physics::Raycast(world(), alongZ_, hit));
  EXPECT_EQ(hit.object.Get(), &cell);
}

TEST_F(RaycastTest, TurnedScaledAndOffsetBoxesAreTestedWhereTheyAreInTheWorld) {
  struct Case {
    const char* what;
    Quaternion parentRotation;
    Vector3 parentScale;
    Quaternion rotation;
    Vector3 center;
    Ray ray;
    bool hits;
    float distance;
    Vector3 normal;
  };
  const Quaternion none = Quaternion::Identity();
  const Quaternion quarter = Quaternion::AngleAxis(45.0f, Vector3::Up());
  // Half the diagonal of a unit square, about 0.7071: how far a unit box reaches sideways once it
  // is turned 45 degrees.
  const float diagonal = std::sqrt(0.5f);
  // In the turned cases the slanted face follows x - z = 0.7071, so at x = 0.6 it is met at z =
  // -0.1071, a distance of about 9.893. With z scaled by 4 the half depth is 2, so the face is at
  // -2 and the distance 8. A centre of 1 then moves to z = 4, the face to 2 and the distance to
  // 12. A scale of -2 gives a half depth of 1 and a distance of 9.
  const Case cases[] = {
      {"a plain box misses a ray passing 0.6 to the side",
       none,
       Vector3::One(),
       none,
       {},
       {{0.6f, 0, -10}, {0, 0, 1}},
       false,
       0,
       {}},
      {"turned 45 degrees its corner reaches 0.71 out",
       none,
       Vector3::One(),
       quarter,
       {},
       {{0.6f, 0, -10}, {0, 0, 1}},
       true,
       10.0f - (diagonal - 0.6f),
       {diagonal, 0, -diagonal}},
      {"a parent's turn counts too",
       quarter,
       Vector3::One(),
       none,
       {},
       {{0.6f, 0, -10}, {0, 0, 1}},
       true,
       10.0f - (diagonal - 0.6f),
       {diagonal, 0, -diagonal}},
      {"scaled 4 along z by its parent",
       none,
       {1, 1, 4},
       none,
       {},
       {{0, 0, -10}, {0, 0, 1}},
       true,
       8.0f,
       {0, 0, -1}},
      {"the centre is in the object's scaled space",
       none,
       {1, 1, 4},
       none,
       {0, 0, 1},
       {{0, 0, -10}, {0, 0, 1}},
       true,
       12.0f,
       {0, 0, -1}},
      {"a mirrored box still has its extent",
       none,
       {-1, 1, -2},
       none,
       {},
       {{0, 0, -10}, {0, 0, 1}},
       true,
       9.0f,
       {0, 0, -1}},
      {"scaled flat, a box is a plate a ray along it misses",
       none,
       {1, 0, 1},
       none,
       {},
       {{0, 0.1f, -10}, {0, 0, 1}},
       false,
       0,
       {}},
      {"a flat plate is still hit from above",
       none,
       {1, 0, 1},
       none,
       {},
       Ray::Downward({0.2f, 5, 0.2f}),
       true,
       5.0f,
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    GameObject& parent = world().CreateObject("parent");
    parent.GetTransform().SetLocalRotation(c.parentRotation);
    parent.GetTransform().SetLocalScale(c.parentScale);
    // The box stays at the parent's origin; only the turn, the scale and the collider's centre
    // move its faces.
    GameObject& box = Box("box", {}, Vector3::One(), &parent);
    box.GetTransform().SetLocalRotation(c.rotation);
    box.GetComponent<BoxCollider>()->SetCenter(c.center);

    RaycastHit hit;
    const bool hits = Physics::Raycast(world(), c.ray, hit);
    EXPECT_EQ(hits, c.hits) << c.what;
    // Distance, normal and point mean something only when a hit was both expected and found; a
    // mismatch has been reported just above.
    if (hits && c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, kTolerance) << c.what;
      ExpectNear(hit.normal, c.normal);
      ExpectNear(hit.point, c.ray.GetPoint(c.distance));
    }
    // Takes the box away with its parent, so the next case meets an empty scene.
    world().Destroy(parent);
    Step();
  }
}

TEST_F(RaycastTest, ADownwardProbeFromInsideACellFindsTheTileBelowNotTheCell) {
  // A tile whose top is at y = 0, and a piece cell lying on it at 0.01.
  GameObject& tile = Box("tile", {0, -0.05f, 0}, {1.75f, 0.1f, 1.75f});
  // This box spans y from -0.09 to 0.11, so the probe at 0.01 starts inside it. A ray does not hit
  // a box it starts in, which lets the probe reach the tile 0.01 below.
  Box("cell", {0, 0.01f, 0}, {1.6f, 0.2f, 1.6f});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), Ray::Downward({0.3f, 0.01f, -0.2f}), 10.0f,
                               LayerMask::Everything(), hit));
  EXPECT_EQ(hit.object.Get(), &tile);
  EXPECT_NEAR(hit.distance, 0.01f, kTolerance);
  ExpectNear(hit.normal, Vector3::Up());

  // The tile reaches 1.75 / 2 = 0.875 to the side, just short of 0.9. In the second probe the ray
  // ends at y = 10, far above both boxes.
  EXPECT_EQ(HitObject(Ray::Downward({0.9f, 0.01f, 0}), 10.0f), nullptr) << "past the tile's edge";
  EXPECT_EQ(HitObject(Ray::Downward({0.3f, 20.0f, 0}), 10.0f), nullptr)
      << "too high for the probe's length";
}

TEST_F(RaycastTest, RaysWithoutDirectionOrWithABadLengthAreLoggedAndHitNothing) {
  Box("box", {0, 0, 5});
  struct Case {
    const char* what;
    Ray ray;
    float maxDistance;
  };
  // Each of these rays would hit the box if its flaw were overlooked or repaired, so a null result
  // shows that the cast was refused.
  const Case cases[] = {
      {"zero direction", Ray({0, 0, -10}, Vector3::Zero()), 100.0f},
      {"negative length", alongZ_, -1.0f},
      {"undefined length", alongZ_, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count at one warning per cast.
    testing_support::LogCapture log;
    EXPECT_EQ(HitObject(c.ray, c.maxDistance), nullptr) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.what;
  }
}

TEST_F(RaycastTest, ANegativeBoxSizeIsLoggedAndTakenAsItsAbsoluteValue) {
  testing_support::LogCapture log;
  GameObject& box = Box("box", {0, 0, 5}, {-2, 1, -3});
  EXPECT_TRUE(log.Contains("negative size"));
  EXPECT_EQ(box.GetComponent<BoxCollider>()->Size(), (Vector3{2, 1, 3}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), alongZ_, hit));
  // The depth of 3 puts the front face at 5 - 1.5 = 3.5, which is 13.5 from the ray's start.
  EXPECT_NEAR(hit.distance, 13.5f, kTolerance);
}

}  // namespace
