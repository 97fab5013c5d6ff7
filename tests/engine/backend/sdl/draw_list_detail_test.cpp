// What a frame of the scene leaves out or draws lighter, before any GL call:
// objects wholly off screen, coarser stand-ins for meshes seen small, and where
// the frame is handed over to the drawing threads. Needs no window.

#include <gtest/gtest.h>

#include "tests/engine/backend/sdl/draw_list_fixture.h"

namespace {

using draw_list_tests::DrawListTest;
using engine::Color;
using engine::DrawBatch;
using engine::Material;
using engine::Surface;
using engine::Vector3;

TEST_F(DrawListTest, ObjectsWhollyOffScreenAreLeftOutWhileTheirShadowsMayShow) {
  // The camera at (0, 10, -10) looks down at the origin: at the ground, the left
  // screen edge lies about 14.5 to the left.
  Add(Look("Lit"), {12, 0, 0});
  Add(Look("Transparent"), {-12, 0, 0});
  Add(Look("Lit"), {40, 0, 0});
  Add(Look("Transparent"), {0, 0, -30});
  Add(Look("Lit"), {0, 0, 300});
  const auto caster = Look("Lit");
  caster->SetFloat("_CastsShadow", 1.0f);
  engine::MeshRenderer& beside = Add(caster, {-17.5f, 0, 0});
  beside.GetTransform().SetLocalScale({4, 0.2f, 1});
  // Off screen: every corner of the caster; on screen: a corner of its wider shadow.
  for (const float x : {-19.5f, -15.5f}) {
    for (const float y : {-0.1f, 0.1f}) {
      for (const float z : {-0.5f, 0.5f}) {
        ASSERT_LT(camera_.WorldToScreenPoint({x, y, z}).x, 0.0f);
      }
    }
  }
  ASSERT_GT(camera_.WorldToScreenPoint({-14.3f, -0.098f, 0.8f}).x, 0.0f);

  const engine::DrawList& list = Build();
  EXPECT_EQ(list.ObjectCount(), 2u);
  ASSERT_EQ(AllOpaque().size(), 1u);
  EXPECT_EQ(AllOpaque()[0].instanceCount, 1u);
  ASSERT_EQ(list.TransparentBatches().size(), 1u);
  ASSERT_EQ(list.ShadowBatches().size(), 1u);
  EXPECT_EQ(list.ShadowBatches()[0].instanceCount, 1u);

  beside.GetTransform().SetPosition({-30, 0, 0});
  EXPECT_TRUE(Build().ShadowBatches().empty()) << "a shadow wholly off screen is left out too";
}

// The frame is handed over to the driver once: after the backdrop, or after a
// third of the opaque triangles when the backdrop holds more, and never when
// nothing would follow.
TEST_F(DrawListTest, TheFrameIsHandedOverAfterTheBackdropOrAThirdOfItsTriangles) {
  const auto sphere = std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f, 8, 4));
  const auto lit = Look("Lit");
  Add(lit, {0, 0, 0}, plane_);
  Add(Look("Unlit"), {0, 0, 1}, plane_);
  Add(lit, {0, 0, 2}, sphere);
  Build();
  ASSERT_EQ(list_.BackdropBatches().size(), 2u);
  EXPECT_EQ(list_.HandOverAfter(), 2u) << "after the backdrop";

  // Boxes of a mesh each: 12 triangles a batch, 30 batches in all.
  for (int i = 0; i < 27; ++i) {
    Add(lit, {static_cast<float>(i % 9) - 4, 1, static_cast<float>(i / 9)},
        std::make_shared<const engine::Mesh>(engine::Mesh::Box()));
  }
  Build();
  const std::vector<DrawBatch> opaque = AllOpaque();
  ASSERT_EQ(list_.BackdropBatches().size(), 29u);
  std::vector<std::size_t> queued{0};  // triangles queued after each batch
  for (const DrawBatch& batch : opaque)
    queued.push_back(queued.back() + static_cast<std::size_t>(batch.mesh->indexCount / 3));
  EXPECT_EQ(queued.back(), 4u + 27u * 12u + sphere->TriangleCount());
  // The backdrop holds most of it: the frame goes at the first third.
  const std::size_t after = list_.HandOverAfter();
  ASSERT_GT(after, 0u);
  ASSERT_LT(after, list_.BackdropBatches().size());
  EXPECT_GE(3 * queued[after], queued.back());
  EXPECT_LT(3 * queued[after - 1], queued.back());

  ClearOut();
  Add(lit, {0, 0, 0});
  Build();
  EXPECT_EQ(list_.HandOverAfter(), 0u) << "a single batch";
  ClearOut();
  Build();
  EXPECT_EQ(list_.HandOverAfter(), 0u) << "nothing at all";
}

// The camera looks at the origin from 14.1 units away with a 60 degree view: a
// unit box there (radius 0.87) is 38 pixels in radius in a 720 pixel frame.
TEST_F(DrawListTest, AMeshWithAStandInDrawsItWhileItIsSmallOnScreen) {
  auto box = std::make_shared<engine::Mesh>(engine::Mesh::Box());
  const auto standIn = std::make_shared<const engine::Mesh>(engine::Mesh::Box());
  box->coarser = {{.mesh = standIn, .belowRadiusPixels = 30.0f}};
  const std::shared_ptr<const engine::Mesh> fine = box;
  const Vector3 twiceAsFar{0, -10, 10};

  const struct {
    const char* what;
    Vector3 position;
    float scale;
    int frameHeight;
    bool coarse;
  } cases[] = {
      {"near", {0, 0, 0}, 1.0f, 720, false},
      {"twice as far", twiceAsFar, 1.0f, 720, true},
      {"twice as far and twice as big", twiceAsFar, 2.0f, 720, false},
      {"near in a frame half as high", {0, 0, 0}, 1.0f, 360, true},
  };
  for (const auto& c : cases) {
    ClearOut();
    Add(Look("Lit"), c.position, fine).GetTransform().SetLocalScale(Vector3::One() * c.scale);
    Build(c.frameHeight);
    const std::vector<DrawBatch> opaque = AllOpaque();
    ASSERT_EQ(opaque.size(), 1u) << c.what;
    EXPECT_EQ(opaque[0].mesh, resources_.MeshFor(c.coarse ? standIn : fine)) << c.what;
  }
}

}  // namespace
