/*
 * Turns a LinkRequest into the helper's argument list and back again, both ways driven by one
 * table that pairs a flag with the string it stands for. Writing walks the table and reading looks
 * flags up in it, so the two sides cannot disagree on a name. Reading takes the pairs in any order
 * and succeeds only if no flag of the table is missing.
 */
#include "game/ui/web_view_arguments.h"

#include <array>
#include <utility>

#include "engine/core/quoted_text.h"

namespace game {
namespace {

constexpr std::size_t kFieldCount = 8;

struct Field {
  const char* flag;
  std::string* value;
};

// The pointers lead into `r`, so the table must not outlive it.
std::array<Field, kFieldCount> Fields(LinkRequest& r) {
  return {Field{"--url", &r.page.url},
          Field{"--title", &r.page.title},
          Field{"--back", &r.page.backLabel},
          Field{"--site", &r.site},
          Field{"--bar", &r.colors.bar},
          Field{"--text", &r.colors.text},
          Field{"--background", &r.colors.background},
          Field{"--loading", &r.colors.loadingIndicator}};
}

}  // namespace

std::vector<std::string> HelperArguments(const std::string& program, const LinkRequest& request) {
  // Fields needs a mutable request, hence the copy.
  LinkRequest options = request;
  std::vector<std::string> arguments{program};
  for (const Field& field : Fields(options)) {
    arguments.emplace_back(field.flag);
    arguments.push_back(*field.value);
  }
  return arguments;
}

std::optional<LinkRequest> ParseHelperArguments(const std::vector<std::string>& arguments,
                                                std::string& error) {
  LinkRequest options;
  auto fields = Fields(options);
  std::array<bool, kFieldCount> seen{};
  // Starts past the program name and steps by pairs; a repeated flag overwrites its earlier value.
  for (std::size_t i = 1; i < arguments.size(); i += 2) {
    std::size_t found = fields.size();
    for (std::size_t f = 0; f < fields.size(); ++f)
      if (arguments[i] == fields[f].flag) found = f;
    if (found == fields.size() || i + 1 >= arguments.size()) {
      error = "unknown or incomplete argument " + engine::QuoteForMessage(arguments[i]);
      return std::nullopt;
    }
    *fields[found].value = arguments[i + 1];
    seen[found] = true;
  }
  for (std::size_t f = 0; f < fields.size(); ++f) {
    // Tracks flags rather than values, so an empty value still counts as given.
    if (!seen[f]) {
      error = std::string("missing ") + fields[f].flag;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace game
