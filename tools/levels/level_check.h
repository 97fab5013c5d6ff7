#pragma once
// Judges level files the way the game would meet them: readable, well-formed,
// within the start slots, and solvable, with the number of solutions and the
// work it took to count them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/puzzle/brackenfold_level_data.h"
#include "game/puzzle/piece_type_handler.h"

namespace levels {

enum class Verdict { Solvable, Unsolvable, Malformed, TooManyPieces, Unreadable };

struct LevelReport {
  Verdict verdict = Verdict::Malformed;
  std::string reason;  // why, for every verdict but Solvable
  std::optional<game::BrackenfoldLevelData> level;
  std::uint64_t solutions = 0;
  std::uint64_t nodes = 0;
};

// The whole of a small text file; none and the reason when it cannot be read, is
// not a plain file (a pipe or a device is refused rather than waited on) or is
// larger than maxBytes.
[[nodiscard]] std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes, std::string& error);

[[nodiscard]] LevelReport CheckLevel(std::string_view text, std::span<const game::PieceType> table);
[[nodiscard]] LevelReport CheckLevelFile(const std::filesystem::path& path,
                                         std::span<const game::PieceType> table);

// "3x4, 5 pieces, 2 skunks, 1 friendly"
[[nodiscard]] std::string Describe(const game::BrackenfoldLevelData& level);
// One line of the check: the file's name, then the level and its solutions, or what is wrong.
[[nodiscard]] std::string ReportLine(std::string_view name, const LevelReport& report);

}  // namespace levels
