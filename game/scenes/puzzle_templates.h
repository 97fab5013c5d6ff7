#pragma once
// The templates the puzzle scene streams in, registered in the asset catalog by
// key: the board's tile and grid lines, the four piece shapes, the skunk, and per
// difficulty a friendly animal, a stink cloud and the scenery.

#include <memory>
#include <string>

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
