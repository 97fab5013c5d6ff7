/*
 * Reads the arguments once from left to right, filling an Options as it goes. A valued option
 * takes the argument after it and passes it through ParseNumber, ParseBoard or ParseList. The
 * first argument that fails ends the pass with a message in error and no Options, so a caller
 * never sees a half-read command line.
 */
#include "tools/levels/level_tool_options.h"

#include <algorithm>

#include "engine/core/quoted_text.h"

namespace levels {
namespace {

// Both halves must be whole numbers: "7x5" gives x 7 and y 5, while "7x" and "7x5x2" fail, the
// latter because "5x2" is not all digits.
bool ParseBoard(std::string_view text, game::GridSize& out) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), out.x) &&
         ParseNumber(text.substr(x + 1), out.y);
}

bool ParseList(std::string_view text, std::vector<std::int32_t>& out) {
  out.clear();
  // The <= gives an empty last item its turn, so "3," and an empty text fail instead of passing as
  // shorter lists. For "3,5", start goes 0, 2, 4 and stops past size 3.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::int32_t value = 0;
    if (!ParseNumber(text.substr(start, comma - start), value)) return false;
    out.push_back(value);
    start = comma + 1;
  }
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      (o.command.empty() ? o.command : o.operands.emplace_back()) = arg;
      continue;
    }
    if (arg == "--all") {
      o.all = true;
      continue;
    }
    static const std::vector<std::string> kValued = {
        "--table",         "--out",  "--level",    "--pieces", "--skunks", "--friendlies",
        "--max-solutions", "--seed", "--attempts", "--count",  "--board",  "--entries"};
    // Checked before a value is sought, so a misspelt last option is reported as unknown, not as
    // lacking a value.
    if (std::find(kValued.begin(), kValued.end(), arg) == kValued.end()) {
      error = "unknown option " + engine::QuoteForMessage(arg);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    // Parses into the field's own type, so a seed may use all 64 bits. Negatives are refused, and
    // a failure leaves the field unset.
    auto number = [&](auto& field) {
      using Number = typename std::remove_reference_t<decltype(field)>::value_type;
      Number parsed{};
      if (!ParseNumber(value, parsed)) return false;
      if constexpr (std::is_signed_v<Number>)
        if (parsed < 0) return false;
      field = parsed;
      return true;
    };
    bool understood = true;
    if (arg == "--table")
      o.table = value;
    else if (arg == "--out")
      o.outDir = value;
    else if (arg == "--level")
      understood = number(o.level);
    else if (arg == "--pieces")
      understood = number(o.pieces);
    else if (arg == "--skunks")
      understood = number(o.skunks);
    else if (arg == "--friendlies")
      understood = number(o.friendlies);
    else if (arg == "--max-solutions")
      understood = number(o.maxSolutions);
    else if (arg == "--seed")
      understood = number(o.seed);
    else if (arg == "--attempts")
      understood = number(o.attempts);
    else if (arg == "--count")
      understood = number(o.count);
    else if (arg == "--board") {
      game::GridSize board;
      understood = ParseBoard(value, board);
      o.board = board;
    } else if (arg == "--entries") {
      std::vector<std::int32_t> entries;
      understood = ParseList(value, entries);
      o.entries = entries;
    }
    if (!understood) {
      error = arg + " cannot take " + engine::QuoteForMessage(value);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace levels
