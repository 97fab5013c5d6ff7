#include "game/puzzle/play_area_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

#include "game/puzzle/grid_handler.h"
#include "game/puzzle/grid_piece.h"
#include "game/puzzle/grid_piece_part.h"
#include "game/puzzle/piece_handler.h"

namespace game {
namespace {

using widgets::ScreenShape;

constexpr float kTile = GridHandler::tileSize;
constexpr float kPitch = PlayAreaLayout::kPitchDegrees * engine::kDegToRad;

// Slots in use per column (wide) or per row (upright).
int SlotsPerSide(int pieces) { return std::max(1, (pieces + 1) / 2); }

constexpr float kMargin = 0.6f;
// Upright, in canvas units of the screen's width of 1080: the top bar's height,
// and the bottom edge where a wrist rests; no piece waits under either.
constexpr float kUprightCanvasWidth = 1080.0f;
constexpr float kUprightCanvasHeight = 1440.0f;
constexpr float kTopBarHeight = 300.0f;
constexpr float kWristHeight = 100.0f;
// The depths tried for the camera to look at, apart.
constexpr float kAimStep = 0.05f;
// What stepping back costs against centring the play area: a tenth further back
// is worth centring it by a fifth of the screen's half height.
constexpr float kStepBackCost = 2.0f;

bool InItsSlot(const GridPiece& piece) {
  return !piece.isHeld && piece.GetTransform().LocalPosition() == engine::Vector3::Zero();
}

engine::Vector3 SlotPlace(std::size_t slot, engine::Vector2 board, int piecesInPlay,
                          ScreenShape shape) {
  const int perSide = SlotsPerSide(piecesInPlay);
  const float step = static_cast<float>(slot / 2);
  const bool first = slot % 2 == 0;
  // Slots in use sit centred on their side; spare ones continue past them.
  const float along = (step - static_cast<float>(perSide - 1) / 2.0f) * PlayAreaLayout::kRowPitch;
  if (shape == ScreenShape::Upright) {
    const float z = first ? -(board.y * kTile / 2.0f + PlayAreaLayout::kNearRowGap)
                          : board.y * kTile / 2.0f + PlayAreaLayout::kFarRowGap;
    return {along, 0.0f, z};
  }
  const float x = board.x * kTile / 2.0f + PlayAreaLayout::kSlotGap;
  return {first ? -x : x, 0.0f, -along};
}

// A point on the ground the camera must see: half a width across, at a depth.
struct Seen {
  float halfWidth;
  float z;
};

// The board's near and far corners, around its centre.
std::vector<Seen> BoardSights(engine::Vector2 board) {
  const float width = board.x * kTile / 2.0f + kMargin;
  const float half = board.y * kTile / 2.0f;
  return {{width, -half}, {width, half}};
}

// Both edges of every cell of a piece waiting in its slot, around the board's centre.
void AddWaitingPiece(const GridPiece& piece, engine::Vector3 boardCentre,
                     std::vector<Seen>& sights) {
  const float half = kTile * piece.GetTransform().LocalScale().x / 2.0f + kMargin;
  for (const auto& part : piece.partList) {
    if (!part) continue;
    const engine::Vector3 at = part->GetTransform().Position() - boardCentre;
    sights.push_back({std::abs(at.x) + half, at.z - half});
    sights.push_back({std::abs(at.x) + half, at.z + half});
  }
}

// The least distance from which a camera looking at depth `targetZ` sees every
// point between `bottom` and `top` of the screen's height (-1 to 1).
float DistanceToSee(const std::vector<Seen>& sights, float targetZ, float tanV, float tanH,
                    float bottom, float top) {
  float distance = 0.0f;
  for (const Seen& seen : sights) {
    const float z = seen.z - targetZ;
    // In the camera's view a ground point at depth z is z*cos ahead and z*sin up.
    const float ahead = z * std::cos(kPitch);
    const float up = z * std::sin(kPitch);
    const float limit = tanV * (z >= 0.0f ? top : -bottom);
    distance = std::max({distance, seen.halfWidth / tanH - ahead, std::abs(up) / limit - ahead});
  }
  return distance;
}

// The middle of the sights' heights on the screen (-1 to 1), looked at from `distance`.
float Middle(const std::vector<Seen>& sights, float targetZ, float distance, float tanV) {
  float low = std::numeric_limits<float>::infinity();
  float high = -low;
  for (const Seen& seen : sights) {
    const float z = seen.z - targetZ;
    const float y = z * std::sin(kPitch) / (distance + z * std::cos(kPitch)) / tanV;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  return (low + high) / 2.0f;
}

}  // namespace

void PlayAreaLayout::OnLateUpdate() {
  if (!grid || !pieces) return;
  const engine::Vector2 board = grid->gridSize;
  const int inPlay = static_cast<int>(pieces->gridPieces.size());
  const ScreenShape shape = widgets::CurrentScreenShape();
  // Slots move their pieces with them, so only a fresh level is set out anew,
  // or the level in play when the screen turns.
  if ((board != laidOutFor_ || inPlay != laidOutPieces_) && PiecesAreAllInTheirSlots()) {
    laidOutFor_ = board;
    laidOutPieces_ = inPlay;
    PlaceSlots(board, inPlay, shape);
  } else if (shape != laidOutShape_ && laidOutPieces_ >= 0) {
    PlaceSlots(laidOutFor_, laidOutPieces_, shape);
  }
  if (engine::Screen::Aspect() != framedAspect_ && laidOutPieces_ >= 0)
    FrameCamera(laidOutFor_, laidOutPieces_, shape);
}

bool PlayAreaLayout::PiecesAreAllInTheirSlots() const {
  for (const auto& piece : pieces->gridPieces) {
    if (piece && !InItsSlot(*piece)) return false;
  }
  return true;
}

void PlayAreaLayout::PlaceSlots(engine::Vector2 board, int piecesInPlay, ScreenShape shape) {
  // Pieces out of their slots are on the board or in a finger: they keep their place.
  std::vector<std::pair<engine::Ref<GridPiece>, engine::Vector3>> away;
  for (const auto& piece : pieces->gridPieces) {
    if (piece && !InItsSlot(*piece)) away.emplace_back(piece, piece->GetTransform().Position());
  }
  const auto& slots = pieces->defaultPieceTransforms;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (engine::GameObject* slot = slots[i].Get())
      slot->GetTransform().SetPosition(SlotPlace(i, board, piecesInPlay, shape) +
                                       engine::Vector3{0.0f, 0.0f, grid->gridOrigin.z});
  }
  for (const auto& [piece, at] : away) {
    if (GridPiece* kept = piece.Get()) kept->GetTransform().SetPosition(at);
  }
  laidOutShape_ = shape;
  framedAspect_ = 0.0f;
}

void PlayAreaLayout::FrameCamera(engine::Vector2 board, int piecesInPlay, ScreenShape shape) {
  engine::Camera* view = camera.Get();
  if (!view) return;
  framedAspect_ = engine::Screen::Aspect();
  const float vertical = view->FieldOfView() * engine::kDegToRad / 2.0f;
  const float horizontal = std::atan(std::tan(vertical) * framedAspect_);
  if (shape == ScreenShape::Upright) {
    FrameUpright(board, std::tan(vertical), std::tan(horizontal));
    return;
  }
  // What must be seen: the board, and the slot columns with room for a piece each.
  const float halfWidth = board.x * kTile / 2.0f + kSlotGap + 1.9f;
  const float halfDepth =
      std::max(board.y * kTile / 2.0f,
               static_cast<float>(SlotsPerSide(piecesInPlay)) * kRowPitch / 2.0f) +
      1.2f;
  // Far enough back for the width, and for the depth seen under the camera's tilt.
  const float forWidth = halfWidth / std::tan(horizontal);
  const float forDepth =
      halfDepth * std::sin(kPitch) / std::tan(vertical) + halfDepth * std::cos(kPitch);
  AimCamera(std::max({forWidth, forDepth, 8.0f}), -0.3f);
}

// As wide as fits, under the top bar and over the wrist's edge. Looked at from
// the closest place, the play area may sit off the middle between the two when
// the width decides: a little further back, a depth that centres it is taken.
void PlayAreaLayout::FrameUpright(engine::Vector2 board, float tanV, float tanH) {
  const float canvasHeight = std::max(kUprightCanvasHeight, kUprightCanvasWidth / framedAspect_);
  const float top = 1.0f - 2.0f * kTopBarHeight / canvasHeight;
  const float bottom = -1.0f + 2.0f * kWristHeight / canvasHeight;
  std::vector<Seen> sights = BoardSights(board);
  for (const auto& piece : pieces->gridPieces) {
    if (piece && InItsSlot(*piece)) AddWaitingPiece(*piece, grid->gridOrigin, sights);
  }
  const auto [nearest, farthest] = std::minmax_element(
      sights.begin(), sights.end(), [](const Seen& a, const Seen& b) { return a.z < b.z; });
  const float span = farthest->z - nearest->z;
  const float from = nearest->z - span;
  const float to = farthest->z + span;
  const auto distanceAt = [&](float z) {
    return DistanceToSee(sights, z, tanV, tanH, bottom, top);
  };
  float best = distanceAt(0.0f);
  for (float z = from; z <= to; z += kAimStep) best = std::min(best, distanceAt(z));
  float bestZ = 0.0f;
  float bestScore = std::numeric_limits<float>::infinity();
  for (float z = from; z <= to; z += kAimStep) {
    const float d = distanceAt(z);
    const float off = std::abs(Middle(sights, z, d, tanV) - (top + bottom) / 2.0f);
    const float score = off + kStepBackCost * (d / best - 1.0f);
    if (score < bestScore) {
      bestScore = score;
      bestZ = z;
    }
  }
  AimCamera(std::max(distanceAt(bestZ), 8.0f), bestZ);
}

void PlayAreaLayout::AimCamera(float distance, float targetZ) {
  const engine::Vector3 target = grid->gridOrigin + engine::Vector3{0.0f, 0.0f, targetZ};
  engine::Transform& place = camera->GetTransform();
  place.SetPosition(
      target + engine::Vector3{0.0f, distance * std::sin(kPitch), -distance * std::cos(kPitch)});
  place.LookAt(target);
}

}  // namespace game
