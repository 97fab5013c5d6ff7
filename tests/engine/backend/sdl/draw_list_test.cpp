// What a frame of the scene draws, before any GL call: batches, order, shadows
// and particles. Needs no window. What it leaves out or draws lighter is in
// draw_list_detail_test.cpp.

#include "engine/backend/gl/draw_list.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"

#include "tests/engine/backend/sdl/draw_list_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using draw_list_tests::DrawListTest;
using engine::Color;
using engine::DrawBatch;
using engine::Material;
using engine::Surface;
using engine::Vector3;

// Five boxes in two colours, plus one with its own material, must end up in a single batch: colour
// is stored per instance, while mesh, texture and surface keep batches apart.
TEST_F(DrawListTest, AlikeOpaqueObjectsShareOneInstancedDrawWhateverTheirColour) {
  const auto red = Look("Lit", Color::Red());
  const auto blue = Look("Lit", {0, 0, 1, 1});
  const auto textured = Look("Textured");
  textured->SetTexture(Material::kBaseMap, "Pictures/wood");
  const auto sphere = std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f));
  for (int i = 0; i < 5; ++i) Add(i % 2 ? red : blue, {static_cast<float>(i), 0, 0});
  Add(red, {0, 0, 3}, sphere);
  Add(textured, {1, 0, 3});
  Add(Look("Unlit"), {2, 0, 3});
  engine::MeshRenderer& own = Add(red, {3, 0, 3});
  // The alpha of 0.5 is there to be ignored: a Lit object stays opaque whatever its base colour's
  // alpha, and its instance is written with alpha 1.
  own.OwnMaterial().SetColor(Material::kBaseColor, {0, 1, 0, 0.5f});

  const engine::DrawList& list = Build();
  EXPECT_EQ(list.ObjectCount(), 9u);
  // Boxes lit without texture (six, the own-material one too); the sphere; the
  // textured box; the unlit box.
  const std::vector<DrawBatch> opaque = AllOpaque();
  ASSERT_EQ(opaque.size(), 4u);
  std::size_t instances = 0;
  for (const DrawBatch& batch : opaque) instances += batch.instanceCount;
  EXPECT_EQ(instances, 9u);
  // The order of the batches is not part of the test, so the boxes are found by their count: three
  // blue, two red and the green one make 6, while the other three batches hold one instance each.
  const auto found = std::find_if(opaque.begin(), opaque.end(),
                                  [](const DrawBatch& b) { return b.instanceCount == 6; });
  ASSERT_NE(found, opaque.end());
  const DrawBatch& boxes = *found;
  EXPECT_EQ(boxes.surface, Surface::Lit);
  EXPECT_EQ(boxes.texture, 0u);
  bool sawOwnGreen = false;
  for (std::size_t i = 0; i < boxes.instanceCount; ++i) {
    const auto c = ColorOf(boxes, i);
    EXPECT_EQ(c[3], 1.0f) << "opaque surfaces ignore alpha";
    sawOwnGreen = sawOwnGreen || (c[0] == 0 && c[1] == 1);
  }
  EXPECT_TRUE(sawOwnGreen) << "a renderer's own material is what it draws";
  EXPECT_TRUE(list.TransparentBatches().empty());
  EXPECT_TRUE(list.ShadowBatches().empty());
}

TEST_F(DrawListTest, InactiveOrIncompleteRenderersAreLeftOut) {
  Add(Look("Lit"), {}).Owner().SetActive(false);
  Add(Look("Lit"), {}).SetEnabled(false);
  Add(nullptr, {});
  engine::MeshRenderer& meshless = Add(Look("Lit"), {});
  // Add puts a box in place of a null mesh, so the mesh has to be taken away afterwards.
  meshless.SetMesh(nullptr);
  EXPECT_EQ(Build().ObjectCount(), 0u);
  EXPECT_TRUE(AllOpaque().empty());
}

// The list keeps the world's renderers between frames; each of these changes
// must still show in the next frame's list, after one was already built.
TEST_F(DrawListTest, RenderersMadeSwitchedOrDestroyedAfterAFrameShowInTheNext) {
  engine::MeshRenderer& first = Add(Look("Lit"), {});
  EXPECT_EQ(Build().ObjectCount(), 1u);
  engine::MeshRenderer& second = Add(Look("Lit"), {1, 0, 0});
  EXPECT_EQ(Build().ObjectCount(), 2u);
  first.Owner().SetActive(false);
  second.SetEnabled(false);
  EXPECT_EQ(Build().ObjectCount(), 0u);
  // Both are switched back on first, so that the count of 1 below can only come from the Destroy.
  first.Owner().SetActive(true);
  second.SetEnabled(true);
  world().Destroy(first.Owner());
  EXPECT_EQ(Build().ObjectCount(), 1u) << "a renderer being destroyed is not drawn";
  // The Build above ran between Destroy and this Step, while the object was only marked for
  // destruction. From here on the list must also cope with renderers that are gone, the second one
  // removed as a component while its object stays.
  Step();
  world().Destroy(second);
  Step();
  EXPECT_EQ(Build().ObjectCount(), 0u) << "a deleted renderer is never read";
}

TEST_F(DrawListTest, SeeThroughObjectsComeFarthestFirstAndFadeWithTheirOpacity) {
  const auto glass = Look("Transparent", {1, 1, 1, 0.8f});
  glass->SetFloat("_Opacity", 0.5f);
  const auto faded = Look("Transparent");
  faded->SetFloat("_Opacity", 0.0f);
  // The camera looks from -z towards +z: larger z is farther.
  Add(glass, {0, 0, 0});
  // Added out of depth order on purpose, so a list that kept the order of creation would fail.
  Add(glass, {0, 0, 4});
  Add(Look("Transparent"), {0, 0, 2},
      std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f)));
  Add(faded, {0, 0, 6});
  Add(glass, {0, 0, -2});

  const auto& batches = Build().TransparentBatches();
  EXPECT_EQ(list_.ObjectCount(), 4u) << "a fully faded object is not drawn";
  // z 4 (a box), 2 (a sphere), then 0 and -2 (boxes again, neighbours in the
  // order, so one draw; instances are drawn in order, so blending stays right).
  ASSERT_EQ(batches.size(), 3u);
  // The box at z 4 uses the same mesh and material as those at 0 and -2 but cannot join their
  // draw: the sphere at z 2 has to be blended in between.
  EXPECT_EQ(batches[0].instanceCount, 1u);
  // Elements 12 to 14 of the model matrix hold the translation, so 14 is the object's z.
  EXPECT_EQ(list_.Instances()[batches[0].firstInstance].model[14], 4.0f);
  EXPECT_EQ(list_.Instances()[batches[1].firstInstance].model[14], 2.0f);
  EXPECT_EQ(batches[2].instanceCount, 2u);
  EXPECT_EQ(list_.Instances()[batches[2].firstInstance].model[14], 0.0f);
  // 0.8 from the base colour times 0.5 from _Opacity.
  EXPECT_NEAR(ColorOf(batches[0])[3], 0.4f, 1e-6f) << "alpha times opacity";
}

// Unlike lit objects, which share a draw across materials because only their colour differs, grids
// also take values such as _GridSize from their material. Their batches therefore must not mix
// materials, even where mesh, surface and colour are the same.
TEST_F(DrawListTest, GridsOfDifferentMaterialsNeverShareADraw) {
  // See-through grids, drawn farthest first, and grids with opaque fills, drawn
  // with the backdrop.
  const auto glassBoard = Look("GridLines", {1, 1, 1, 0.5f});
  glassBoard->SetVector("_GridSize", {4, 3, 0, 0});
  const auto glassOther = Look("GridLines", {1, 1, 1, 0.5f});
  const auto board = Look("GridLines");
  board->SetVector("_GridSize", {4, 3, 0, 0});
  const auto other = Look("GridLines");
  // The see-through grids stand on the left and the opaque ones on the right, each side with two
  // of one material and one of another.
  for (const float x : {-3.0f, 3.0f}) {
    const bool glass = x < 0.0f;
    Add(glass ? glassBoard : board, {x, 0, 0}, plane_);
    Add(glass ? glassBoard : board, {x, 0, 0.1f}, plane_);
    Add(glass ? glassOther : other, {x, 0, 0.2f}, plane_);
  }
  Build();
  const auto& seeThrough = list_.TransparentBatches();
  // The other material's grid at z 0.2 is the farthest and comes first; the two boards at 0.1 and
  // 0 follow as one draw.
  ASSERT_EQ(seeThrough.size(), 2u);
  EXPECT_EQ(seeThrough[0].material, glassOther.get());
  EXPECT_EQ(seeThrough[1].material, glassBoard.get());
  EXPECT_EQ(seeThrough[1].instanceCount, 2u);
  const auto& backdrop = list_.BackdropBatches();
  ASSERT_EQ(backdrop.size(), 2u);
  // Here the order of the batches is left open, so the board's batch is looked up by its material.
  const auto boards = std::find_if(backdrop.begin(), backdrop.end(),
                                   [&](const DrawBatch& b) { return b.material == board.get(); });
  ASSERT_NE(boards, backdrop.end());
  EXPECT_EQ(boards->instanceCount, 2u);
}

// Opaque meshes of few triangles are the backdrop, drawn before the detailed
// models; a grid joins it while its fill hides what is under it.
TEST_F(DrawListTest, PlanesBoxesAndOpaqueGridsAreTheBackdrop) {
  const auto sphere = std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f));
  const auto board = Look("GridLines", Color::White());
  Add(Look("Lit"), {0, 0, 0}, plane_);
  Add(Look("Unlit"), {1, 0, 0});
  Add(Look("Lit"), {2, 0, 0}, sphere);
  Add(Look("Transparent", {1, 1, 1, 0.5f}), {3, 0, 0});
  engine::MeshRenderer& grid = Add(board, {0, 0, 2}, plane_);
  Build();
  // The plane, the unlit box and the grid. The see-through box has as few triangles but is
  // blended, so it stays out.
  ASSERT_EQ(list_.BackdropBatches().size(), 3u);
  for (const DrawBatch& batch : list_.BackdropBatches())
    EXPECT_LE(batch.mesh->indexCount, 3 * engine::DrawList::kBackdropMostTriangles);
  ASSERT_EQ(list_.OpaqueBatches().size(), 1u);
  EXPECT_EQ(list_.OpaqueBatches()[0].mesh->indexCount, static_cast<int>(sphere->indices.size()));
  EXPECT_EQ(list_.TransparentBatches().size(), 1u);

  struct GridCase {
    const char* what;
    Color fill;
    float opacity;
    bool backdrop;
  };
  // The grid counts as backdrop only with full opacity and a fill of full alpha; lowering either
  // one moves it to the blended batches.
  for (const GridCase& c : {GridCase{"opaque fill", Color::White(), 1.0f, true},
                            GridCase{"fading", Color::White(), 0.9f, false},
                            GridCase{"see-through fill", {1, 1, 1, 0.6f}, 1.0f, false},
                            GridCase{"lines alone", Color::Clear(), 1.0f, false}}) {
    // The same renderer serves all the cases, so each sets both values and nothing carries over
    // from the case before.
    grid.OwnMaterial().SetColor(Material::kBaseColor, c.fill);
    grid.OwnMaterial().SetFloat("_Opacity", c.opacity);
    Build();
    const auto& where = c.backdrop ? list_.BackdropBatches() : list_.TransparentBatches();
    EXPECT_TRUE(std::any_of(where.begin(), where.end(), [](const DrawBatch& b) {
      return b.surface == Surface::GridLines;
    })) << c.what;
    // The see-through box from above accounts for one batch in every case. A count of 2 means the
    // grid has joined it, and a count of 1 that the grid is not drawn a second time there.
    EXPECT_EQ(list_.TransparentBatches().size(), c.backdrop ? 1u : 2u) << c.what;
  }
}

TEST_F(DrawListTest, SolidSurfacesFadeWithTheirOpacityToo) {
  // A piece fading out is lit or unlit, not a see-through material: while it
  // fades it is blended after the opaque, and once gone it is not drawn.
  struct Case {
    const char* shader;
    float opacity;
    std::size_t opaque;
    std::size_t seeThrough;
    float alpha;
  };
  for (const Case c : {Case{"Lit", 1.0f, 1, 0, 1.0f}, Case{"Lit", 0.5f, 0, 1, 0.5f},
                       Case{"Unlit", 0.25f, 0, 1, 0.25f}, Case{"Lit", 0.0f, 0, 0, 0.0f}}) {
    // The world is shared by the cases, so the piece of the previous one has to be switched off
    // first.
    ClearOut();
    // The base alpha of 0.5 must not count on a solid surface: at opacity 0.5 the expected alpha
    // is 0.5, not 0.25.
    const auto look = Look(c.shader, {1, 1, 1, 0.5f});
    look->SetFloat("_Opacity", c.opacity);
    // A sphere rather than the default box, which would go to the backdrop and leave OpaqueBatches
    // empty even at full opacity.
    Add(look, {0, 0, 0}, std::make_shared<const engine::Mesh>(engine::Mesh::Sphere(0.5f)));
    Build();
    EXPECT_EQ(list_.OpaqueBatches().size(), c.opaque) << c.shader << " at " << c.opacity;
    ASSERT_EQ(list_.TransparentBatches().size(), c.seeThrough) << c.shader << " at " << c.opacity;
    if (c.seeThrough > 0) {
      EXPECT_NEAR(ColorOf(list_.TransparentBatches()[0])[3], c.alpha, 1e-6f) << c.shader;
    }
  }
}

TEST_F(DrawListTest, ShadowsLieUnderTheirCastersFootprintAndFadeWithThem) {
  const auto piece = Look("Lit");
  piece->SetFloat("_CastsShadow", 1.0f);
  const auto fading = Look("Transparent");
  fading->SetFloat("_CastsShadow", 1.0f);
  fading->SetFloat("_Opacity", 0.5f);
  engine::MeshRenderer& caster = Add(piece, {2, 1, 3});
  caster.GetTransform().SetLocalScale({2, 1, 1});
  Add(fading, {-2, 1, 3});
  // Does not set _CastsShadow, so it must add nothing to the two shadows counted below.
  Add(Look("Lit"), {0, 0, 0});

  const auto& shadows = Build().ShadowBatches();
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].surface, Surface::Shadow);
  ASSERT_EQ(shadows[0].instanceCount, 2u);
  const engine::Instance& under = list_.Instances()[shadows[0].firstInstance];
  // The unit box at y 1 reaches down to 0.5; the shadow lies just above that,
  // centred under it and wider than its 2 x 1 footprint.
  EXPECT_NEAR(under.model[12], 2.0f, 1e-5f);
  EXPECT_NEAR(under.model[13], 0.5f, 0.01f);
  EXPECT_GT(under.model[13], 0.5f);
  EXPECT_NEAR(under.model[14], 3.0f, 1e-5f);
  // With no rotation, elements 0 and 10 are the plain x and z scales: the caster's 2 and 1, each
  // widened by the spread.
  EXPECT_NEAR(under.model[0], 2.0f * engine::DrawList::kShadowSpread, 1e-5f);
  EXPECT_NEAR(under.model[10], 1.0f * engine::DrawList::kShadowSpread, 1e-5f);
  // The second instance belongs to the fading caster; at opacity 0.5 its shadow has half the alpha
  // of the solid piece's.
  const engine::Instance& faint = list_.Instances()[shadows[0].firstInstance + 1];
  EXPECT_NEAR(faint.color[3], under.color[3] * 0.5f, 1e-6f);
}

TEST_F(DrawListTest, AChildIsPlacedThroughItsParents) {
  engine::MeshRenderer& parent = Add(Look("Lit"), {1, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  engine::GameObject& child = world().CreateObject("child", &parent.Owner());
  child.GetTransform().SetLocalPosition({1, 0, 0});
  auto& renderer = child.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(box_);
  // A surface other than the parent's keeps the child in a batch of its own, where it can be told
  // apart.
  renderer.SetSharedMaterial(Look("Unlit"));
  Build();
  // Copied, not bound by reference into the vector, because AllOpaque returns a temporary that is
  // gone after this line.
  const engine::DrawBatch unlit = AllOpaque().back();
  ASSERT_EQ(unlit.surface, Surface::Unlit);
  const auto& m = list_.Instances()[unlit.firstInstance].model;
  render_tests::ExpectNear({m[12], m[13], m[14]}, child.GetTransform().Position());
  // The parent doubles (1, 0, 0) to (2, 0, 0), its quarter turn about y takes that to (0, 0, -2),
  // and its position adds (1, 0, 0).
  render_tests::ExpectNear({m[12], m[13], m[14]}, {1, 0, -2});
}

TEST_F(DrawListTest, AnUnknownShaderIsLoggedOnceAndDrawnLit) {
  testing_support::LogCapture log;
  Add(Look("Sparkly"), {});
  // A second material object with the same shader name: two objects over two builds meet the
  // unknown name four times, yet one warning is allowed.
  Add(Look("Sparkly"), {1, 0, 0});
  Build();
  Build();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Sparkly"));
  ASSERT_EQ(AllOpaque().size(), 1u);
  EXPECT_EQ(AllOpaque()[0].surface, Surface::Lit);
}

TEST_F(DrawListTest, ParticlesOfEveryEffectComeFarthestFirst) {
  engine::ParticleSettings settings;
  settings.burstCount = 3;
  // With no steady emission the burst alone decides the count: 3 particles from each of the two
  // effects.
  settings.emissionRate = 0;
  settings.startSpeed = 0;
  settings.startColor = {1, 0.5f, 0, 1};
  // The nearer cloud is made first, so drawing effect by effect in order of creation would break
  // the sorting check.
  for (const float z : {0.0f, 5.0f}) {
    engine::GameObject& object = world().CreateObject("cloud");
    object.GetTransform().SetPosition({0, 0, z});
    auto& effect = object.AddComponent<engine::ParticleEffect>();
    effect.SetSettings(settings);
    effect.Play();
  }
  // No Step is needed in between: the burst is already there once Play returns.
  const auto& particles = Build().Particles();
  ASSERT_EQ(particles.size(), 6u);
  for (std::size_t i = 1; i < particles.size(); ++i)
    EXPECT_GE(particles[i - 1].centerSize[2], particles[i].centerSize[2]);
  // The first three values of centerSize are the position and the fourth is the size.
  EXPECT_EQ(particles.front().centerSize[3], settings.startSize);
  EXPECT_EQ(particles.front().color[1], 0.5f);
}

}  // namespace
