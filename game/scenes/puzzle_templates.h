#pragma once
// The templates the puzzle scene streams in, registered in the asset catalog by
// key: the board's tile and grid lines, the four piece shapes, the skunk, and per
// difficulty a friendly animal, a stink cloud and the scenery.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {
class AssetCatalog;
}

namespace game {

class BrackenfoldInputHandler;

inline constexpr const char* kTileTemplate = "Puzzle/Tile";
inline constexpr const char* kGridTemplate = "Puzzle/Grid";
inline constexpr const char* kSkunkTemplate = "Puzzle/Skunk";

// "Puzzle/<Difficulty>/Friendly", ".../Blocker", ".../Scenery".
[[nodiscard]] std::string DifficultyTemplateKey(int difficulty, const char* what);

// The board's colours beside the cells' (the difficulty's cellColor). They are
// chosen together for at least 3:1 where one lies on another: the light cells
// show on the dark board, the dark outline round every cell shows them on the
// light grounds, and the dark stink cloud shows on its cell, red or not.
inline constexpr engine::Color kBoardColor{120.0f / 255.0f, 96.0f / 255.0f, 70.0f / 255.0f, 1.0f};
inline constexpr engine::Color kCellOutlineColor{40.0f / 255.0f, 38.0f / 255.0f, 48.0f / 255.0f,
                                                 1.0f};
// The difficulty's stink cloud, held to the difficulties there are.
[[nodiscard]] engine::Color StinkCloudColor(int difficulty);

// The layers the puzzle's rays sort things by, registered on first use.
struct PuzzleLayers {
  int tiles;        // what a cell's downward probe finds
  int pieces;       // what the camera's rays pick up
  int dragSurface;  // what a held piece slides over
  [[nodiscard]] static const PuzzleLayers& Get();
};

// Pieces made from the templates hear their releases from the input handler; the
// templates and every piece hold a share of it.
void RegisterPuzzleTemplates(engine::AssetCatalog& catalog,
                             const std::shared_ptr<BrackenfoldInputHandler>& input);

}  // namespace game
