/*
 * Checks how an object template becomes live objects, both directly through ObjectTemplate and by
 * key through the asset system. The fixture registers one builder under "Creature" and prepares a
 * parent that is moved and turned, so local and world placement differ. Direct instantiation gives
 * the object at once, while the asset system gives a handle that is filled, or fails, during a
 * later Step. The components record what they saw in OnCreate, which lets the tests tell when
 * creation ran relative to building and placing the tree.
 */
#include "engine/assets/object_template.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "tests/engine/assets/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::AssetRef;
using engine::GameObject;
using engine::LoadHandle;
using engine::LoadStatus;
using engine::Quaternion;
using engine::Vector3;

class Body final : public engine::Component {};

// Looks its sibling up when created, as the game's components do.
class Head final : public engine::Component {
 public:
  bool sawBody = false;
  Vector3 positionWhenCreated;

 protected:
  // Records the state at creation, because by the time a test looks, the sibling and the final
  // position would be there whatever the order had been.
  void OnCreate() override {
    sawBody = GetComponent<Body>() != nullptr;
    positionWhenCreated = GetTransform().Position();
  }
};

// A root with a head and a body, placed at (1, 2, 3), and one child.
void BuildCreature(GameObject& root) {
  // Head goes in before Body on purpose: if OnCreate ran as soon as a component was added, Head
  // would find no Body and sawBody would stay false.
  root.AddComponent<Head>();
  root.AddComponent<Body>();
  root.GetTransform().SetLocalPosition({1, 2, 3});
  GameObject& tail = root.GetWorld().CreateObject("Tail", &root);
  tail.GetTransform().SetLocalPosition({0, 0, -1});
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ObjectTemplateTest : public testing_support::AssetFixture {
 protected:
  // The base fixture is built before the members, so MakeParent can already use the world. The
  // parent reference has to be bound in the initializer list.
  ObjectTemplateTest() : parent(MakeParent()) {
    assets().Catalog().RegisterTemplate("Creature", BuildCreature);
    // With both an offset and a turn, mixing up local and world coordinates changes the result; a
    // parent at the origin would hide it.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  }

  // The scene opens first: opening it would destroy an object made before.
  GameObject& MakeParent() {
    OpenEmptyScene();
    return world().CreateObject("Parent");
  }

  engine::ObjectTemplate creature{"Creature", BuildCreature};
  GameObject& parent;
};

TEST_F(ObjectTemplateTest, AnInstanceUnderAParentKeepsTheTemplatePlacementRelativeToIt) {
  GameObject& instance = creature.Instantiate(parent);
  EXPECT_EQ(instance.Parent(), &parent);
  EXPECT_EQ(instance.Name(), "Creature");
  ExpectNear(instance.GetTransform().LocalPosition(), {1, 2, 3});
  // The local position is the template's own (1, 2, 3), and the world position is that point
  // carried through the parent's offset and turn.
  ExpectNear(instance.GetTransform().Position(), parent.GetTransform().TransformPoint({1, 2, 3}));
  ASSERT_EQ(instance.ChildCount(), 1u);
  EXPECT_EQ(instance.GetChild(0)->Name(), "Tail");

  // Components come alive only once the whole tree is built and placed.
  const Head* head = instance.GetComponent<Head>();
  // Stops the test here on null, since the lines below dereference it.
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->sawBody);
  EXPECT_TRUE(head->IsActiveAndEnabled());
  // Shows that the parent's transform was already applied when OnCreate ran, not just the
  // template's local position.
  ExpectNear(head->positionWhenCreated, instance.GetTransform().Position());
}

TEST_F(ObjectTemplateTest, AnInstanceAtAPositionAndRotationIsPlacedThereInTheWorld) {
  const Vector3 position{4, 0, -2};
  const Quaternion rotation = Quaternion::Euler(0, 45, 0);
  // The cast gives both list entries one type; a bare nullptr beside a pointer would leave the
  // loop's initializer list without a deducible type. The same world placement is expected with no
  // parent and under the turned one, where the template's (1, 2, 3) must not be added.
  for (GameObject* under : {static_cast<GameObject*>(nullptr), &parent}) {
    GameObject& instance = creature.Instantiate(world(), position, rotation, under);
    EXPECT_EQ(instance.Parent(), under);
    ExpectNear(instance.GetTransform().Position(), position);
    // Compared by angle, as the quaternions q and -q describe the same rotation and a check of
    // components could reject a correct result.
    EXPECT_LT(Quaternion::Angle(instance.GetTransform().Rotation(), rotation), 0.01f);
    EXPECT_TRUE(instance.GetComponent<Head>()->sawBody);
  }
  // At the top of the scene with the template's own placement.
  GameObject& loose = creature.Instantiate(world());
  EXPECT_EQ(loose.Parent(), nullptr);
  EXPECT_EQ(loose.GetScene(), &world().ActiveScene());
  ExpectNear(loose.GetTransform().Position(), {1, 2, 3});
}

TEST_F(ObjectTemplateTest, AnInstanceUnderAnInactiveParentWaitsForItToBeSwitchedOn) {
  parent.SetActive(false);
  GameObject& instance = creature.Instantiate(parent);
  const Head* head = instance.GetComponent<Head>();
  // The instance's own switch is on even though its parent is off, so only the parent holds back
  // OnCreate.
  EXPECT_TRUE(instance.ActiveSelf());
  EXPECT_FALSE(head->sawBody);
  parent.SetActive(true);
  EXPECT_TRUE(head->sawBody);
}

TEST_F(ObjectTemplateTest, InstantiatingByReferenceGivesTheInstanceAndReleasingDestroysIt) {
  // Three forms of request: under a parent, at a given placement, and with the template's own
  // placement. None has made an object before the next Step, so the parent still has no children.
  LoadHandle<GameObject> underParent = assets().Instantiate(AssetRef("Creature"), parent);
  LoadHandle<GameObject> placed =
      assets().Instantiate(AssetRef("Creature"), {4, 0, -2}, Quaternion::Identity());
  LoadHandle<GameObject> loose = assets().Instantiate(AssetRef("Creature"));
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(underParent.Result(), nullptr);

  Step();
  ASSERT_EQ(underParent.Status(), LoadStatus::Succeeded);
  GameObject* instance = underParent.Result();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Parent(), &parent);
  ExpectNear(instance->GetTransform().LocalPosition(), {1, 2, 3});
  ASSERT_NE(placed.Result(), nullptr);
  ExpectNear(placed.Result()->GetTransform().Position(), {4, 0, -2});
  ASSERT_NE(loose.Result(), nullptr);
  ExpectNear(loose.Result()->GetTransform().Position(), {1, 2, 3});
  EXPECT_EQ(assets().LiveHandleCount(), 3u);

  // Keeps a reference that can report the object's end; the raw pointer must not be used after the
  // release.
  const engine::Ref<GameObject> kept = instance;
  underParent.Release();
  placed.Release();
  loose.Release();
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
  // The handle count drops at the release itself, but the objects are only checked as gone after
  // this Step.
  Step();
  EXPECT_TRUE(kept.IsEmpty());
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(world().FindObject("Creature"), nullptr);
}

TEST_F(ObjectTemplateTest, AnInstantiationReleasedBeforeTheTemplateIsInMakesNothing) {
  LoadHandle<GameObject> handle = assets().Instantiate(AssetRef("Creature"), parent);
  // Released before the first Step, so the load never gets to deliver; the two Steps give a late
  // instance time to show up if one were made.
  handle.Release();
  Step(2);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(assets().LiveHandleCount(), 0u);
}

TEST_F(ObjectTemplateTest, AnInstanceWhoseParentDiesBeforeTheTemplateIsInIsNotMade) {
  testing_support::LogCapture log;
  GameObject& doomed = world().CreateObject("Doomed");
  // Dying this frame, or already gone when the template comes in.
  LoadHandle<GameObject> sameFrame = assets().Instantiate(AssetRef("Creature"), doomed);
  world().Destroy(doomed);
  // Set after the first request and before the second, so the second one's parent is long gone
  // when its template arrives.
  assets().Catalog().SetDelay("Creature", {2, 0.0});
  GameObject& later = world().CreateObject("Later");
  LoadHandle<GameObject> delayed =
      assets().Instantiate(AssetRef("Creature"), {0, 0, 0}, Quaternion::Identity(), &later);
  world().Destroy(later);

  // A delay of 2 frames needs a third Step to complete, so both handles are finished here.
  Step(3);
  for (const LoadHandle<GameObject>* handle : {&sameFrame, &delayed}) {
    EXPECT_EQ(handle->Status(), LoadStatus::Failed);
    EXPECT_EQ(handle->Result(), nullptr);
    EXPECT_NE(handle->Error().find("parent was destroyed"), std::string_view::npos);
  }
  // One warning for each of the two failed handles.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_EQ(world().FindObject("Creature"), nullptr);
  sameFrame.Release();
  delayed.Release();
}

TEST_F(ObjectTemplateTest, InstantiatingAnUnknownKeyFailsWithAWarningAndMakesNothing) {
  testing_support::LogCapture log;
  LoadHandle<GameObject> handle = assets().Instantiate(AssetRef("Dragon"), parent);
  Step();
  EXPECT_EQ(handle.Status(), LoadStatus::Failed);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_TRUE(log.Contains("Asset 'Dragon' failed to load: it is not in the asset catalog."));
  handle.Release();
}

}  // namespace
