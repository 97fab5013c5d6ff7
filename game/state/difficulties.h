#pragma once
// The difficulties, one row each by difficulty index 0 to 4. A new difficulty is
// a row here and its data: its music, loading picture, scenery and levels.

#include <array>

#include "engine/core/math.h"

namespace game {

struct Difficulty {
  // The name as the game's keys spell it ("Puzzle/Junior/Scenery", "Story Junior 2")
  // and as the captions show it, untranslated.
  const char* name;
  // Two colours are drawn for a difficulty today, each named for where it shows; they
  // are to become one.
  // The level select's tab and level buttons, and the save slots' marker.
  engine::Color tabColor;
  // Whether the tab's caption and pips are white, on a fill too dark for the ink.
  bool whiteOnTab;
  // The puzzle's difficulty caption, pips and win title.
  engine::Color captionColor;
  // The puzzle's cells, clear of the warning red that marks a bad cell, and light:
  // at least 3:1 on the board's brown and under the dark stink cloud, in the
  // puzzle's light and in the dimmer one after a win (the board's look test
  // checks them, with the cells' ink outline on the light grounds).
  engine::Color cellColor;
  // The game music's catalog key.
  const char* music;
  // The puzzle's background loop under the music, by catalog key.
  const char* backgroundLoop;
  // The loading screen's picture when a level of the difficulty is started, by catalog key.
  const char* loadingPicture;
};

// Colours as 0-255 values read from a palette.
[[nodiscard]] constexpr engine::Color PaletteColor(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

inline constexpr std::array<Difficulty, 5> kDifficulties = {{
    {"Starter", PaletteColor(0, 158, 115), false, PaletteColor(149, 188, 69),
     PaletteColor(255, 200, 70), "Music/Game0", "Sounds/Background0", "Pictures/Loading/0"},
    {"Junior", PaletteColor(86, 180, 233), false, PaletteColor(254, 193, 13),
     PaletteColor(110, 180, 240), "Music/Game1", "Sounds/Background1", "Pictures/Loading/1"},
    {"Expert", PaletteColor(204, 121, 167), false, PaletteColor(237, 28, 36),
     PaletteColor(200, 172, 246), "Music/Game2", "Sounds/Background2", "Pictures/Loading/2"},
    {"Master", PaletteColor(213, 94, 0), false, PaletteColor(162, 35, 142),
     PaletteColor(92, 200, 160), "Music/Game3", "Sounds/Background3", "Pictures/Loading/3"},
    {"Wizard", PaletteColor(0, 114, 178), true, PaletteColor(51, 133, 199),
     PaletteColor(236, 236, 250), "Music/Game4", "Sounds/Background4", "Pictures/Loading/4"},
}};

inline constexpr int kDifficultyCount = static_cast<int>(kDifficulties.size());

// The name of `difficulty`, or "Unknown" outside the table.
[[nodiscard]] const char* DifficultyName(int difficulty);
// The row of `difficulty`, held to the table: below it the first, above it the last.
[[nodiscard]] const Difficulty& ClampedDifficulty(int difficulty);

}  // namespace game
