#pragma once
// The command line of brackenfold-levels, read into Options: the command, its
// operands and every flag, each checked as it is read.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/puzzle/brackenfold_level_data.h"

namespace levels {

inline constexpr int kDefaultAttempts = 4000;

struct Options {
  bool help = false;
  std::string command;
  std::vector<std::string> operands;
  std::optional<std::string> table;
  // generate
  std::optional<int> level;
  bool all = false;
  std::optional<std::string> outDir;
  std::optional<game::GridSize> board;
  std::optional<int> pieces;
  std::optional<int> skunks;
  std::optional<int> friendlies;
  std::optional<std::uint64_t> maxSolutions;
  std::optional<std::vector<std::int32_t>> entries;
  std::optional<std::uint64_t> seed;
  std::optional<int> attempts;
  std::optional<int> count;
};

// A whole number that fills all of `text`.
template <typename T>
inline bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

// The command line, or the reason it was not understood in `error`.
[[nodiscard]] std::optional<Options> ParseOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// The usage's lines of the flags that the commands' lines do not show.
[[nodiscard]] std::string OptionUsage();

}  // namespace levels
