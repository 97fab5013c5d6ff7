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
  // The difficulty's one colour, wherever it is shown: the level select's tab and
  // level buttons, the puzzle's difficulty tag and level number, the win title's
  // ribbon and the loading picture's tag.
  engine::Color color;
  // The ink of captions, numbers and pips drawn on `color`: black or white, the one
  // that reads on it (at least 4.5:1 by the WCAG contrast formula).
  engine::Color captionInk;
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

inline constexpr engine::Color kBlackInk = PaletteColor(0, 0, 0);
inline constexpr engine::Color kWhiteInk = PaletteColor(255, 255, 255);

inline constexpr std::array<Difficulty, 5> kDifficulties = {{
    {"Starter", PaletteColor(149, 188, 69), kBlackInk, PaletteColor(255, 200, 70), "Music/Game0",
     "Sounds/Background0", "Pictures/Loading/0"},
    {"Junior", PaletteColor(254, 193, 13), kBlackInk, PaletteColor(110, 180, 240), "Music/Game1",
     "Sounds/Background1", "Pictures/Loading/1"},
    {"Expert", PaletteColor(237, 28, 36), kBlackInk, PaletteColor(200, 172, 246), "Music/Game2",
     "Sounds/Background2", "Pictures/Loading/2"},
    {"Master", PaletteColor(162, 35, 142), kWhiteInk, PaletteColor(92, 200, 160), "Music/Game3",
     "Sounds/Background3", "Pictures/Loading/3"},
    {"Wizard", PaletteColor(51, 133, 199), kBlackInk, PaletteColor(236, 236, 250), "Music/Game4",
     "Sounds/Background4", "Pictures/Loading/4"},
}};

inline constexpr int kDifficultyCount = static_cast<int>(kDifficulties.size());

// The name of `difficulty`, or "Unknown" outside the table.
[[nodiscard]] const char* DifficultyName(int difficulty);
// The row of `difficulty`, held to the table: below it the first, above it the last.
[[nodiscard]] const Difficulty& ClampedDifficulty(int difficulty);

}  // namespace game
