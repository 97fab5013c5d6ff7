#pragma once
// Plain records as JSON: fields keep their declaration order and are written
// compactly. Reading is bounded: the text's size and the nesting depth are capped,
// and anything wrong comes back as an error text instead of an exception. Writing
// never throws either: text from outside may hold bytes that are not UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using JsonRecord = nlohmann::ordered_json;

struct JsonLimits {
  std::size_t maxBytes = 1024 * 1024;
  int maxDepth = 32;
};

struct JsonParseResult {
  std::optional<JsonRecord> value;
  std::string error;  // set when value is empty
};

// Parses one JSON value; trailing text, oversize input and deep nesting are errors.
// The parser's report echoes what it read, with bytes that are not UTF-8 escaped (\x93).
[[nodiscard]] JsonParseResult ParseJson(std::string_view text, const JsonLimits& limits = {});

// The compact form: no spaces, no line breaks, keys in insertion order. With an
// indent, one value a line, indented by that many spaces a level. A text that is
// not UTF-8 is written with U+FFFD for each ill-formed sequence.
[[nodiscard]] std::string WriteJson(const JsonRecord& record, int indent = -1);

// Reads a record type that has from_json; the error names what did not fit.
template <typename T>
[[nodiscard]] std::optional<T> ReadRecord(std::string_view text, std::string& error,
                                          const JsonLimits& limits = {}) {
  JsonParseResult parsed = ParseJson(text, limits);
  if (!parsed.value) {
    error = parsed.error;
    return std::nullopt;
  }
  try {
    return parsed.value->template get<T>();
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
