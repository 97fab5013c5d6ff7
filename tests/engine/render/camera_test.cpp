/*
 * Checks how a camera maps between world, screen and clip space, which camera counts as the main
 * one, and how bad settings are refused. Expected pixels assume a screen of 1280 by 720 unless a
 * test resizes it. The mapping is tested by known points, by round trips in both directions, and
 * by casting a screen ray at a real collider. Screen size is reached through static calls, so a
 * resize affects whatever camera is asked next.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/matrix4.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

#include "tests/engine/render/render_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Camera;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using render_tests::ExpectNear;

class CameraTest : public render_tests::RenderTest {};

// The distance from a point to the line of a ray.
float OffRay(const engine::Ray& ray, Vector3 point) {
  const Vector3 toPoint = point - ray.origin;
  // Takes away the part of the offset that runs along the ray and measures what remains. The
  // direction must have length one. For a ray from the origin along z and the point (3, 4, 10),
  // the part along is 10, the rest is (3, 4, 0) and the distance is 5.
  return (toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction)).Length();
}

TEST_F(CameraTest, ARayThroughTheScreenCentreHitsWhatTheCameraLooksAt) {
  // Looking down at the board at an angle, as the puzzle's camera does.
  Camera& camera = MakeCamera({0, 12, -9}, {1, 0, 2});
  engine::GameObject& tile = world().CreateObject("tile");
  // Half the tile's height is 0.05, so its top lies at y = 0 and the camera's target is exactly on
  // the surface.
  tile.GetTransform().SetPosition({1, -0.05f, 2});
  tile.AddComponent<engine::BoxCollider>().SetSize({1.75f, 0.1f, 1.75f});

  // Half of 1280 by 720, the middle of the screen.
  const engine::Ray ray = camera.ScreenPointToRay({640, 360});
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(world(), ray, 100.0f,
                                       engine::LayerMask::DefaultRaycastLayers(), hit));
  EXPECT_EQ(hit.object.Get(), &tile);
  ExpectNear(hit.point, {1, 0, 2});
  ExpectNear(ray.direction, (Vector3{1, 0, 2} - Vector3{0, 12, -9}).Normalized());
  EXPECT_NEAR(Vector3::Distance(ray.origin, {0, 12, -9}), camera.NearClipPlane(), 1e-4f)
      << "the ray starts on the near plane";

  EXPECT_FALSE(engine::Physics::Raycast(world(), camera.ScreenPointToRay({0, 0}), hit))
      << "a corner looks past it";
}

TEST_F(CameraTest, ScreenPixelsStartBottomLeftWithYGrowingUpwards) {
  for (const bool orthographic : {false, true}) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    if (orthographic) camera.SetProjection(Camera::Projection::Orthographic);
    // The same expectations serve both projections, because a point on the view axis lands in the
    // centre in either of them.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the depth in front of the camera";
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 640.0f) << "world right is screen right";
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 360.0f) << "world up is screen up";
    // Depth is signed: the camera stands at z = -10 and looks along +z, so z = -20 lies ten units
    // behind it. Callers have to check the sign before they trust x and y.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";
    // Removes the camera before the next one is made; the step completes the destruction.
    world().Destroy(camera.Owner());
    Step();
  }
}

TEST_F(CameraTest, WorldToScreenPointAndScreenPointToRayUndoEachOther) {
  struct Case {
    const char* what;
    Camera::Projection projection;
    Vector3 position;
    Vector3 target;
  };
  // The straight-down case aims 0.01 off the vertical, so its view direction is never exactly the
  // down axis.
  const Case cases[] = {
      {"perspective, looking down at an angle",
       Camera::Projection::Perspective,
       {0, 12, -9},
       {0, 0, 0}},
      {"perspective, turned and off centre",
       Camera::Projection::Perspective,
       {7, 3, 5},
       {-2, 1, 9}},
      {"orthographic, looking down at an angle",
       Camera::Projection::Orthographic,
       {0, 12, -9},
       {0, 0, 0}},
      {"orthographic, straight down", Camera::Projection::Orthographic, {2, 20, 1}, {2, 0, 1.01f}},
  };
  const Vector3 points[] = {{0, 0, 0}, {3.5f, 0, -2.6f}, {-4, 1, 4}, {1, -0.5f, 2}};
  for (const Case& c : cases) {
    Camera& camera = MakeCamera(c.position, c.target);
    camera.SetProjection(c.projection);
    // Matters only to the orthographic cases; the perspective ones ignore it.
    camera.SetOrthographicSize(8.0f);
    for (const Vector3 point : points) {
      const Vector3 screen = camera.WorldToScreenPoint(point);
      const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      EXPECT_LT(OffRay(ray, point), 1e-3f) << c.what;
      // Being close to the ray's line is not enough, since a ray pointing the wrong way would pass
      // as well. The point must also lie in front of the origin.
      EXPECT_GT(Vector3::Dot(point - ray.origin, ray.direction), 0.0f)
          << c.what << ": the point lies ahead";
      // Works because WorldToScreenPoint puts the depth into z, which is just what the way back
      // needs to pick one point on the ray.
      ExpectNear(camera.ScreenToWorldPoint(screen), point);
    }
    for (const Vector2 pixel : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{200, 600}}) {
      const engine::Ray ray = camera.ScreenPointToRay(pixel);
      // Any point along the ray must land on the pixel it came from; 7 units is an arbitrary
      // choice. The tolerance is in pixels and so wider than the one for world units.
      const Vector3 back = camera.WorldToScreenPoint(ray.GetPoint(7.0f));
      EXPECT_NEAR(back.x, pixel.x, 0.05f) << c.what;
      EXPECT_NEAR(back.y, pixel.y, 0.05f) << c.what;
    }
    world().Destroy(camera.Owner());
    Step();
  }
}

TEST_F(CameraTest, MatricesFollowOpenGLConventionsAndTheScreenAspect) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
  camera.SetClipPlanes(0.5f, 50.0f);
  camera.SetFieldOfView(90.0f);
  // The view matrix stands on the right and so acts first, taking world points into camera space
  // before the projection.
  const engine::Matrix4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f)
      << "near plane at depth -1";
  EXPECT_NEAR(viewProjection.MultiplyPoint({0, 0, 50.0f}).z, 1.0f, 1e-4f)
      << "far plane at depth +1";
  // Multiplying a Vector4 leaves w undivided, whereas the results of MultiplyPoint above already
  // went through the division by w.
  const engine::Vector4 clip = viewProjection * engine::Vector4{0, 0, 5, 1};
  EXPECT_NEAR(clip.w, 5.0f, 1e-4f) << "w is the depth in front";

  // With a 90 degree view, the top edge is as far up as the point is deep, and the
  // side edge aspect times that.
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 4, 4}).y, 720.0f, 0.01f);
  // At depth 4 the half height is 4 and the half width 4 * 16 / 9, about 7.11, which is the right
  // edge at 1280.
  EXPECT_NEAR(camera.WorldToScreenPoint({4 * 16.0f / 9.0f, 0, 4}).x, 1280.0f, 0.01f);
  // The camera must follow a new screen size without being told: 1024 / 768 is 4 / 3.
  Screen::SetSize(1024, 768);
  EXPECT_NEAR(camera.Aspect(), 4.0f / 3.0f, 1e-6f);
  EXPECT_NEAR(camera.WorldToScreenPoint({4 * 4.0f / 3.0f, 0, 4}).x, 1024.0f, 0.01f);

  camera.SetProjection(Camera::Projection::Orthographic);
  camera.SetOrthographicSize(3.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 3, 9}).y, 768.0f, 0.01f)
      << "the size is half the view's height";
  // Half the width is 3 * 4 / 3 = 4. The two points lie at depths 9 and 2 and both reach their
  // edge, since depth does not shrink anything here.
  EXPECT_NEAR(camera.WorldToScreenPoint({4, 0, 2}).x, 1024.0f, 0.01f);
}

TEST_F(CameraTest, AModelMatrixPlacesPointsWhereTheTransformDoes) {
  engine::GameObject& parent = world().CreateObject("parent");
  parent.GetTransform().SetLocalPosition({1, 2, 3});
  parent.GetTransform().SetLocalEulerAngles({0, 30, 0});
  // Kept the same on all axes. An uneven scale above a turned child would shear it, and a matrix
  // made of one position, rotation and scale cannot hold a shear.
  parent.GetTransform().SetLocalScale({2, 2, 2});
  engine::GameObject& child = world().CreateObject("child", &parent);
  child.GetTransform().SetLocalPosition({0.5f, 0, -1});
  child.GetTransform().SetLocalEulerAngles({20, 0, 45});
  child.GetTransform().SetLocalScale({1, 3, 0.5f});

  const engine::Transform& t = child.GetTransform();
  const engine::Matrix4 model = engine::Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  for (const Vector3 local : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 1}}) {
    ExpectNear(model.MultiplyPoint(local), t.TransformPoint(local));
  }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(world()), nullptr);
  MakeCamera({0, 0, -5}, {0, 0, 0}, false);
  EXPECT_EQ(Camera::Main(world()), nullptr) << "an untagged camera is not the main one";
  // Carries the tag but no camera, and is made before the tagged cameras, so the search has to go
  // past it.
  engine::GameObject& taggedWithoutCamera = world().CreateObject("tagged");
  taggedWithoutCamera.SetTag("MainCamera");
  Camera& first = MakeCamera({0, 0, -5}, {0, 0, 0});
  Camera& second = MakeCamera({0, 5, -5}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(world()), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world()), &second);
  first.SetEnabled(true);
  // The component itself is enabled again here, so only its inactive object keeps it from being
  // the main camera.
  first.Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(world()), &second);
  // There is no Step() after this, so the lookup itself has to leave out objects that are waiting
  // for destruction.
  world().Destroy(second.Owner());
  EXPECT_EQ(Camera::Main(world()), nullptr) << "a camera destroyed this frame is gone already";
  // The first camera takes its place back once active, and then loses it when its tag changes, so
  // the answer is not remembered between calls.
  first.Owner().SetActive(true);
  EXPECT_EQ(Camera::Main(world()), &first);
  first.Owner().SetTag("Untagged");
  EXPECT_EQ(Camera::Main(world()), nullptr);
}

TEST_F(CameraTest, SettingsOutOfRangeAreLoggedAndTheOldValuesKept) {
  Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
  testing_support::LogCapture log;
  camera.SetFieldOfView(0.0f);
  camera.SetFieldOfView(180.0f);
  camera.SetOrthographicSize(-1.0f);
  camera.SetClipPlanes(0.0f, 10.0f);
  camera.SetClipPlanes(5.0f, 1.0f);
  Screen::SetSize(0, 720);
  // One warning per refused call: two fields of view, one orthographic size, two pairs of clip
  // planes and one screen size.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  // The camera still has the values it was made with. A refused pair of clip planes changes
  // neither plane, even when one of the two would be valid by itself.
  EXPECT_EQ(camera.FieldOfView(), 60.0f);
  EXPECT_EQ(camera.OrthographicSize(), 5.0f);
  EXPECT_EQ(camera.NearClipPlane(), 0.3f);
  EXPECT_EQ(camera.FarClipPlane(), 1000.0f);
  EXPECT_EQ(Screen::Width(), 1280);
  // A zero width or a view of 0 degrees, had it been kept, could have led to a division by zero in
  // the projection.
  EXPECT_TRUE(std::isfinite(camera.WorldToScreenPoint({0, 0, 0}).x));
}

}  // namespace
