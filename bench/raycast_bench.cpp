// Raycasts at the size of the puzzle: a board of up to 48 tiles, eight pieces of
// five cells each and the drag surface, about a hundred box colliders. A drag casts
// one camera ray per frame; a drop casts one short probe down from every cell.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;

// Tiles, piece cells and the drag surface each get their own layer, so a ray with a one-layer mask
// can hit one kind and pass through the others that overlap it or lie nearer.
constexpr int kTileLayer = 6;
constexpr int kPieceLayer = 7;
constexpr int kHoldLayer = 8;
constexpr float kTileSize = 1.75f;

// The world owns every object, so the camera pointer is good only while this scene lives. The cell
// positions are a snapshot taken during construction and would go stale if a piece moved
// afterwards.
struct PuzzleScene {
  engine::World world;
  engine::Camera* camera = nullptr;
  std::vector<Vector3> cellPositions;

  PuzzleScene() {
    engine::Screen::SetSize(1280, 720);
    GameObject& cameraObject = world.CreateObject("Main Camera");
    // The drag surface benchmark looks its camera up through Camera::Main and uses the result
    // unchecked, so this object must carry the main camera tag.
    cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.GetTransform().SetPosition({0, 14, -11});
    cameraObject.GetTransform().LookAt({0, 0, -1});
    camera = &cameraObject.AddComponent<engine::Camera>();

    GameObject& surface = world.CreateObject("DragSurface");
    surface.SetLayer(kHoldLayer);
    surface.AddComponent<engine::BoxCollider>().SetSize({60, 0.1f, 60});
    // The surface's top lies at -0.15, beneath the tiles, which fill the heights from -0.1 to 0.
    surface.GetTransform().SetPosition({0, -0.2f, 0});

    // An 8 x 6 board, each tile with a floor renderer as the real ones have.
    GameObject& board = world.CreateObject("Board");
    for (int column = 0; column < 8; ++column) {
      for (int row = 0; row < 6; ++row) {
        GameObject& tile = world.CreateObject("tile", &board);
        tile.SetLayer(kTileLayer);
        // Centres the board on the origin: columns run from -3.5 * 1.75 = -6.125 to 6.125, rows
        // from -4.375 to 4.375.
        tile.GetTransform().SetLocalPosition({(static_cast<float>(column) - 3.5f) * kTileSize,
                                              -0.05f,
                                              (static_cast<float>(row) - 2.5f) * kTileSize});
        tile.AddComponent<engine::BoxCollider>().SetSize({kTileSize, 0.1f, kTileSize});
        tile.AddComponent<engine::MeshRenderer>();
      }
    }

    // Eight pieces of five cells lying on the board, half scale in their slots.
    for (int piece = 0; piece < 8; ++piece) {
      GameObject& root = world.CreateObject("piece");
      root.AddComponent<engine::Rigidbody>();
      // Two rows of four, 3.5 apart: piece 5 stands at x = (1 - 1.5) * 3.5 = -1.75, z = 2.
      root.GetTransform().SetPosition({(static_cast<float>(piece % 4) - 1.5f) * 2 * kTileSize,
                                       0.01f, piece < 4 ? -2.0f : 2.0f});
      root.GetTransform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(piece), 0});
      for (int cell = 0; cell < 5; ++cell) {
        GameObject& part = world.CreateObject("cell", &root);
        part.SetLayer(kPieceLayer);
        // Three cells in the first row and two in the second; cell 4 sits at (1.75, 0, 1.75)
        // before the piece's turn.
        part.GetTransform().SetLocalPosition({static_cast<float>(cell % 3) * kTileSize, 0,
                                              static_cast<float>(cell / 3) * kTileSize});
        part.AddComponent<engine::BoxCollider>().SetSize(
            {kTileSize * 0.95f, 0.2f, kTileSize * 0.95f});
        part.AddComponent<engine::MeshRenderer>();
        // Read after the root has been placed and turned, so the probes start where the cells
        // really are.
        cellPositions.push_back(part.GetTransform().Position());
      }
    }
  }
};

void BM_CameraRayNearestHit(benchmark::State& state) {
  PuzzleScene scene;
  const engine::Vector2 pixels[] = {{640, 360}, {420, 300}, {900, 420}, {100, 650}};
  std::size_t i = 0;
  for (auto _ : state) {
    // Takes the four pixels in turn, so the time is an average over different rays rather than the
    // cost of a single one.
    const engine::Ray ray = scene.camera->ScreenPointToRay(pixels[i++ % 4]);
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(
        engine::Physics::Raycast(scene.world, ray, 100.0f, LayerMask::DefaultRaycastLayers(), hit));
  }
}
BENCHMARK(BM_CameraRayNearestHit);

// Finds the camera anew in every iteration, so the lookup is timed together with the ray. The mask
// leaves out the tiles and pieces above the surface.
void BM_HeldPieceRayAgainstTheDragSurface(benchmark::State& state) {
  PuzzleScene scene;
  for (auto _ : state) {
    const engine::Camera* camera = engine::Camera::Main(scene.world);
    const engine::Ray ray = camera->ScreenPointToRay({700, 380});
    engine::RaycastHit hit;
    benchmark::DoNotOptimize(
        engine::Physics::Raycast(scene.world, ray, 100.0f, LayerMask::Of(kHoldLayer), hit));
  }
}
BENCHMARK(BM_HeldPieceRayAgainstTheDragSurface);

void BM_DropProbesFromEveryCell(benchmark::State& state) {
  PuzzleScene scene;
  for (auto _ : state) {
    for (const Vector3 cell : scene.cellPositions) {
      engine::RaycastHit hit;
      // A probe starts at height 0.01, inside its own cell's collider and just above the tile tops
      // at 0. The tile mask keeps the piece itself from being the hit.
      benchmark::DoNotOptimize(engine::Physics::Raycast(scene.world, engine::Ray::Downward(cell),
                                                        10.0f, LayerMask::Of(kTileLayer), hit));
    }
  }
  // One iteration casts 8 * 5 = 40 probes; counting them as items gives a rate per probe beside
  // the time for the whole set.
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(scene.cellPositions.size()));
}
BENCHMARK(BM_DropProbesFromEveryCell);

}  // namespace

BENCHMARK_MAIN();
