// Placement through the parent chain, re-parenting and sibling order.

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Rotations bring in sines and cosines, so results are compared per axis within a small tolerance
// instead of exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { OpenEmptyScene(); }
};

TEST_F(TransformTest, ChildPlacementFollowsParentMoveTurnAndScale) {
  GameObject& parent = world().CreateObject("parent");
  GameObject& child = world().CreateObject("child", &parent);
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetLocalPosition({0, 0, 1});

  // A quarter turn about y sends +z to +x; the scale doubles the offset.
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

  // Worked backwards: less the parent's position the target is (0, 0, -4). The quarter turn sends
  // +x to -z, so undoing it gives (4, 0, 0), and dividing by the scale of 2 leaves (2, 0, 0).
  child.GetTransform().SetPosition({10, 0, -4});
  ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
  ExpectNear(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()),
             child.GetTransform().LocalPosition());
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
  GameObject& a = world().CreateObject("a");
  GameObject& b = world().CreateObject("b");
  GameObject& child = world().CreateObject("child");
  a.GetTransform().SetPosition({5, 0, 0});
  b.GetTransform().SetPosition({0, 3, 0});
  b.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetPosition({1, 1, 1});

  // To stay at (1, 1, 1) under b, the child's offset (1, -2, 1) is halved to a local position of
  // (0.5, -1, 0.5), and its local scale becomes 0.5 to cancel the parent's 2.
  child.SetParent(&b, /*keepWorldPlacement=*/true);
  ExpectNear(child.GetTransform().Position(), {1, 1, 1});
  ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});

  // Now the local values are kept and the world placement changes: (0.5, -1, 0.5) read from a at
  // (5, 0, 0) gives (5.5, -1, 0.5).
  child.SetParent(&a, /*keepWorldPlacement=*/false);
  ExpectNear(child.GetTransform().Position(), {5 + 0.5f, -1, 0.5f});
  EXPECT_EQ(child.Parent(), &a);
  EXPECT_EQ(b.ChildCount(), 0u);

  child.SetParent(nullptr);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_EQ(world().ActiveScene().FindRoot("child"), &child);
}

TEST_F(TransformTest, RefusesToParentAnObjectUnderItsOwnChild) {
  GameObject& top = world().CreateObject("top");
  GameObject& below = world().CreateObject("below", &top);
  // Accepting this would close a loop in which each object is the other's parent, and a walk up
  // the chain would never end. The call leaves both links as they were.
  top.SetParent(&below);
  EXPECT_EQ(top.Parent(), nullptr);
  EXPECT_EQ(below.Parent(), &top);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
  GameObject& object = world().CreateObject("o");
  object.GetTransform().SetPosition({2, 0, 0});
  // The offset from the pivot is (1, 0, 0). A quarter turn about y sends it to (0, 0, -1), and
  // adding the pivot back gives (1, 0, -1). The object turns by the same angle, so its forward
  // goes from +z to +x.
  object.GetTransform().RotateAround({1, 0, 0}, Vector3::Up(), 90);
  ExpectNear(object.GetTransform().Position(), {1, 0, -1});
  ExpectNear(object.GetTransform().Forward(), {1, 0, 0});
  EXPECT_NEAR(object.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject& parent = world().CreateObject("parent");
  GameObject& first = world().CreateObject("first", &parent);
  GameObject& second = world().CreateObject("second", &parent);
  GameObject& third = world().CreateObject("third", &parent);
  // The order goes from first, second, third to third, first, second, which puts first at index 1.
  // Sending first to the end then gives third, second, first.
  third.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &third);
  EXPECT_EQ(first.SiblingIndex(), 1u);
  first.GetTransform().SetAsLastSibling();
  EXPECT_EQ(parent.GetChild(1), &second);
  EXPECT_EQ(parent.GetChild(2), &first);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  for (Vector3 angles : {Vector3{30, 45, 60}, Vector3{0, 270, 0}, Vector3{10, 0, 350}}) {
    const Vector3 back = Quaternion::Euler(angles).EulerAngles();
    // Compares the rotations and not the angles, since different triples can describe the same
    // turn, such as 350 and -10 degrees about one axis.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(angles)), 0.1f)
        << angles.x << "," << angles.y << "," << angles.z;
  }
}

TEST_F(TransformTest, DeactivatingAParentSilencesItsChildren) {
  GameObject& parent = world().CreateObject("parent");
  GameObject& child = world().CreateObject("child", &parent);
  parent.SetActive(false);
  // The child's own flag is untouched; only the state worked out through its parents changes. That
  // is why it comes back without a call of its own once the parent is active again.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(world().FindObject("child"), nullptr);
  parent.SetActive(true);
  EXPECT_EQ(world().FindObject("child"), &child);
}

}  // namespace
