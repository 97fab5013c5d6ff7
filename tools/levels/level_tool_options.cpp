/*
 * Reads the argument list in one pass, driven by a constant table whose rows tie each flag to the
 * function that converts and stores its value. The parsing loop looks an argument up, fetches the
 * next one if the row names an argument, and hands it to that reader. The first refusal ends the
 * parse with a message and no Options. The usage lines come from the same table.
 */
#include "tools/levels/level_tool_options.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "engine/core/quoted_text.h"

namespace levels {
namespace {

bool ParseBoard(std::string_view text, game::GridSize& out) {
  // The cut is at the first x: "6x4" gives 6 and 4, while "6x4x2" fails because "4x2" is not a
  // number to its end.
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), out.x) &&
         ParseNumber(text.substr(x + 1), out.y);
}

bool ParseList(std::string_view text, std::vector<std::int32_t>& out) {
  out.clear();
  // With <= the empty piece after a last comma is still read, and refused: "1,2," fails at start
  // 4, an empty text at start 0. After a last number start is size + 1, which ends the loop.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::int32_t value = 0;
    if (!ParseNumber(text.substr(start, comma - start), value)) return false;
    out.push_back(value);
    start = comma + 1;
  }
  return true;
}

// The member is a template argument, so each flag gets a plain function whose address fits the
// constant table.
template <bool Options::*Field>
bool SetSwitch(std::string_view /*value*/, Options& o) {
  o.*Field = true;
  return true;
}

// A whole number, 0 or more.
template <auto Field>
bool ReadNumber(std::string_view value, Options& o) {
  using Number = typename std::remove_reference_t<decltype(o.*Field)>::value_type;
  Number parsed{};
  if (!ParseNumber(value, parsed)) return false;
  // from_chars takes a minus sign for signed types only, so an unsigned "-1" has already failed
  // above.
  if constexpr (std::is_signed_v<Number>)
    if (parsed < 0) return false;
  o.*Field = parsed;
  return true;
}

template <std::optional<std::string> Options::*Field>
bool ReadText(std::string_view value, Options& o) {
  o.*Field = std::string(value);
  return true;
}

bool ReadBoard(std::string_view value, Options& o) {
  game::GridSize board;
  const bool understood = ParseBoard(value, board);
  o.board = board;
  return understood;
}

bool ReadEntries(std::string_view value, Options& o) {
  std::vector<std::int32_t> entries;
  const bool understood = ParseList(value, entries);
  o.entries = entries;
  return understood;
}

// One flag: its name, its argument (none for a switch), its line in the usage
// (none for the flags that the commands' lines show) and the reader of its value.
// A value the reader refuses gets "NAME cannot take VALUE".
struct OptionRow {
  std::string_view name;
  std::string_view argument;
  std::string_view help;
  bool (*read)(std::string_view value, Options& options);
};

// In the order the usage lists those it shows.
constexpr std::array kOptions = {
    OptionRow{"--attempts", "N", "seeds to try per generated level (400)",
              ReadNumber<&Options::attempts>},
    OptionRow{"--table", "FILE", "the piece-type table (the shipped assets/puzzle/PieceTypes.json)",
              ReadText<&Options::table>},
    OptionRow{"--help", "", "show this text", SetSwitch<&Options::help>},
    OptionRow{"-h", "", "", SetSwitch<&Options::help>},
    OptionRow{"--all", "", "", SetSwitch<&Options::all>},
    OptionRow{"--out", "DIR", "", ReadText<&Options::outDir>},
    OptionRow{"--level", "N", "", ReadNumber<&Options::level>},
    OptionRow{"--pieces", "N", "", ReadNumber<&Options::pieces>},
    OptionRow{"--skunks", "N", "", ReadNumber<&Options::skunks>},
    OptionRow{"--friendlies", "N", "", ReadNumber<&Options::friendlies>},
    OptionRow{"--max-solutions", "N", "", ReadNumber<&Options::maxSolutions>},
    OptionRow{"--seed", "S", "", ReadNumber<&Options::seed>},
    OptionRow{"--count", "K", "", ReadNumber<&Options::count>},
    OptionRow{"--board", "CxR", "", ReadBoard},
    OptionRow{"--entries", "I,J,...", "", ReadEntries},
};

// Names must match whole: "--seed=5" finds no row, and the caller reports it as an unknown option.
const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionRow* row = FindOption(arg);
    // Only a leading "--" makes an unmatched argument an error. Other words, even "-x", become the
    // command first and operands after that.
    if (!row && arg.rfind("--", 0) != 0) {
      (o.command.empty() ? o.command : o.operands.emplace_back()) = arg;
      continue;
    }
    if (!row) {
      error = "unknown option " + engine::QuoteForMessage(arg);
      return std::nullopt;
    }
    const bool takesValue = !row->argument.empty();
    if (takesValue && i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // The ++i consumes the value, so the loop never reads it as a flag, even if it starts with
    // "--".
    const std::string& value = takesValue ? args[++i] : arg;
    if (!row->read(value, o)) {
      error = arg + " cannot take " + engine::QuoteForMessage(value);
      return std::nullopt;
    }
  }
  return o;
}

std::string OptionUsage() {
  constexpr std::size_t kColumn = 19;
  std::string usage;
  for (const OptionRow& row : kOptions) {
    if (row.help.empty()) continue;
    const std::size_t start = usage.size();
    usage.append("  ").append(row.name);
    if (!row.argument.empty()) usage.append(" ").append(row.argument);
    const std::size_t width = usage.size() - start - 2;
    // Pads the help to one column: "--attempts N" is 12 wide, so 19 - 12 + 2 = 9 spaces follow.
    // The min stops the unsigned subtraction from wrapping for wider flags, which get 2 spaces.
    usage.append(kColumn - std::min(kColumn, width) + 2, ' ').append(row.help).append("\n");
  }
  return usage;
}

}  // namespace levels
