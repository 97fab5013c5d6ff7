/*
 * Checks how a renderer picks the material it draws with, and how a material stores typed
 * properties. A renderer draws its shared material until OwnMaterial is first called, and from
 * then on a private copy, until a new shared material is set. Property checks work on a bare
 * Material, where refused writes show up as captured warnings and unchanged values.
 */
#include "engine/render/material.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"

#include "tests/engine/render/render_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector4;

class MaterialTest : public render_tests::RenderTest {
 protected:
  // The world owns the object, so the reference holds only while that object lives. The material
  // may be null, which the test of a bare renderer relies on.
  MeshRenderer& Renderer(const std::shared_ptr<Material>& material) {
    MeshRenderer& renderer = world().CreateObject("cell").AddComponent<MeshRenderer>();
    renderer.SetMesh(std::make_shared<engine::Mesh>(engine::Mesh::Box()));
    renderer.SetSharedMaterial(material);
    return renderer;
  }
};

TEST_F(MaterialTest, ARenderersOwnMaterialChangesThatRendererAlone) {
  auto floor = std::make_shared<Material>("Lit", "CellFloor");
  const Color blue{0.2f, 0.4f, 0.9f, 1.0f};
  floor->SetColor(Material::kBaseColor, blue);
  floor->SetTexture(Material::kBaseMap, "Pictures/CellFloor");
  MeshRenderer& red = Renderer(floor);
  MeshRenderer& other = Renderer(floor);

  // Held by reference so that the next call can be compared by address; a second copy would lose
  // the colour set here.
  Material& own = red.OwnMaterial();
  own.SetColor(Material::kBaseColor, Color::Red());
  EXPECT_EQ(&red.OwnMaterial(), &own) << "made once, then reused";
  EXPECT_EQ(own.ShaderName(), "Lit");
  EXPECT_EQ(own.Name(), "CellFloor (Instance)");
  EXPECT_EQ(own.GetTexture(Material::kBaseMap), "Pictures/CellFloor")
      << "copied from the shared material";

  // Had the write reached the shared material, the other renderer would have turned red too.
  EXPECT_EQ(floor->GetColor(Material::kBaseColor), blue);
  EXPECT_EQ(red.SharedMaterial(), floor);
  EXPECT_EQ(red.DrawnMaterial(), &own);
  EXPECT_EQ(red.DrawnMaterial()->GetColor(Material::kBaseColor), Color::Red());
  EXPECT_FALSE(other.HasOwnMaterial());
  EXPECT_EQ(other.DrawnMaterial(), floor.get());

  // A new shared material replaces what is drawn, own copy and all.
  auto warning = std::make_shared<Material>("Unlit", "Warning");
  red.SetSharedMaterial(warning);
  EXPECT_FALSE(red.HasOwnMaterial());
  EXPECT_EQ(red.DrawnMaterial(), warning.get());
}

TEST_F(MaterialTest, ARendererWithoutMaterialGetsABlankOwnOneAndAWarning) {
  MeshRenderer& bare = Renderer(nullptr);
  EXPECT_EQ(bare.DrawnMaterial(), nullptr);
  // Capture starts after the renderer is built, so the warning found must come from the
  // OwnMaterial line.
  testing_support::LogCapture log;
  bare.OwnMaterial().SetVector("_GridSize", {3, 3, 0, 0});
  EXPECT_TRUE(log.Contains("has no material"));
  EXPECT_EQ(bare.DrawnMaterial()->ShaderName(), Material::kDefaultShader);
  EXPECT_EQ(bare.DrawnMaterial()->GetVector("_GridSize"), (Vector4{3, 3, 0, 0}));
}

TEST_F(MaterialTest, PropertiesKeepTheirTypeAndMissingOnesReadAsTheFallback) {
  Material grid("GridLines");
  grid.SetVector("_GridSize", {4, 4, 0, 0});
  // Writing the same name and type again replaces the value, so this adds no second entry to the
  // count of two at the end.
  grid.SetVector("_GridSize", {6, 8, 0, 0});
  grid.SetFloat("_LineWidth", 0.05f);

  testing_support::LogCapture log;
  // Three writes that must be refused with one warning each: a colour over a vector, a texture
  // over a float, and an empty name.
  grid.SetColor("_GridSize", Color::Red());
  grid.SetTexture("_LineWidth", "Pictures/Line");
  grid.SetFloat("", 1.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains("'_GridSize' holds a vector, not a colour"));

  EXPECT_EQ(grid.GetVector("_GridSize"), (Vector4{6, 8, 0, 0}));
  EXPECT_EQ(grid.GetFloat("_LineWidth"), 0.05f);
  EXPECT_TRUE(grid.HasVector("_GridSize"));
  EXPECT_FALSE(grid.HasColor("_GridSize"));
  EXPECT_EQ(grid.GetColor("_GridSize", Color::Black()), Color::Black())
      << "wrong type reads as the fallback";
  EXPECT_EQ(grid.GetColor(Material::kBaseColor), Color::White());
  EXPECT_EQ(grid.GetFloat("_Missing", 2.5f), 2.5f);
  EXPECT_EQ(grid.GetTexture(Material::kBaseMap), "");
  EXPECT_EQ(grid.AllProperties().size(), 2u);
}

}  // namespace
