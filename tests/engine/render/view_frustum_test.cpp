// Which boxes a view may see: the planes come from the view-projection matrix,
// so perspective and orthographic views are tried alike.

#include "engine/render/view_frustum.h"

#include <gtest/gtest.h>

namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::ViewFrustum;

struct BoxCase {
  const char* what;
  Vector3 low;
  Vector3 high;
  bool seen;
};

// Both views look down -z from the origin, 1 to 100 ahead, with a square screen
// that at depth 10 reaches 10 units to each side (the perspective one at 90 degrees).
void ExpectCases(const Matrix4& viewProjection, const std::vector<BoxCase>& cases) {
  const ViewFrustum frustum = ViewFrustum::Of(viewProjection);
  for (const BoxCase& c : cases) EXPECT_EQ(frustum.MaySee(c.low, c.high), c.seen) << c.what;
}

const std::vector<BoxCase> kCommonCases = {
    {"in the middle", {-1, -1, -11}, {1, 1, -9}, true},
    {"behind the viewer", {-1, -1, 2}, {1, 1, 4}, false},
    {"nearer than the near plane", {-1, -1, -0.9f}, {1, 1, -0.1f}, false},
    {"past the far plane", {-1, -1, -130}, {1, 1, -101}, false},
    {"off to the left", {-14, -1, -10}, {-11, 1, -9}, false},
    {"above the top", {-1, 11, -10}, {1, 14, -9}, false},
    {"across the right edge", {9, -1, -10}, {12, 1, -9}, true},
    {"round the whole view", {-500, -500, -500}, {500, 500, 500}, true},
    {"a flat one at the bottom edge", {-1, -10, -10}, {1, -10, -9}, true},
};

TEST(ViewFrustumTest, APerspectiveViewSeesOnlyBoxesReachingIntoIt) {
  ExpectCases(Matrix4::Perspective(90.0f, 1.0f, 1.0f, 100.0f), kCommonCases);
  // Wider away from the viewer: far off, the same sideways offset is inside.
  ExpectCases(Matrix4::Perspective(90.0f, 1.0f, 1.0f, 100.0f),
              {{"off to the left but far away", {-14, -1, -50}, {-11, 1, -49}, true}});
}

TEST(ViewFrustumTest, AnOrthographicViewSeesOnlyBoxesReachingIntoIt) {
  ExpectCases(Matrix4::Orthographic(-10, 10, -10, 10, 1.0f, 100.0f), kCommonCases);
  ExpectCases(Matrix4::Orthographic(-10, 10, -10, 10, 1.0f, 100.0f),
              {{"off to the left however far away", {-14, -1, -50}, {-11, 1, -49}, false}});
}

TEST(ViewFrustumTest, PlanesFollowTheViewWhereverItLooks) {
  // A camera 20 along +x looking back at the origin: a view matrix turned and moved.
  Matrix4 view = Matrix4::Identity();
  // Camera space -z is world -x; camera x is world -z (right-handed turn about y).
  view.At(0, 2) = -1.0f;
  view.At(2, 0) = 1.0f;
  view.At(0, 0) = view.At(2, 2) = 0.0f;
  view.At(2, 3) = -20.0f;
  const ViewFrustum frustum =
      ViewFrustum::Of(Matrix4::Perspective(60.0f, 1.0f, 1.0f, 100.0f) * view);
  EXPECT_TRUE(frustum.MaySee({-1, -1, -1}, {1, 1, 1}));
  EXPECT_FALSE(frustum.MaySee({24, -1, -1}, {26, 1, 1})) << "behind the camera";
}

}  // namespace
