/*
 * Parses JSON under limits on size and depth, turning parser exceptions into error texts, and
 * writes records back as text.
 */
#include "engine/assets/json_record.h"

#include "engine/core/quoted_text.h"

namespace engine {

JsonParseResult ParseJson(std::string_view text, const JsonLimits& limits) {
  JsonParseResult result;
  if (text.size() > limits.maxBytes) {
    result.error = "text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                   std::to_string(limits.maxBytes);
    return result;
  }
  bool tooDeep = false;
  const int maxDepth = limits.maxDepth;
  // Returning false only discards values and does not stop the parser, so a text nested too deeply
  // can still parse without an exception; the flag is therefore checked afterwards as well.
  auto guard = [&tooDeep, maxDepth](int depth, nlohmann::ordered_json::parse_event_t,
                                    nlohmann::ordered_json&) {
    if (depth > maxDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    JsonRecord value =
        JsonRecord::parse(text.begin(), text.end(), guard, /*allow_exceptions=*/true);
    if (tooDeep) {
      result.error = "nesting is deeper than " + std::to_string(maxDepth);
      return result;
    }
    result.value = std::move(value);
  } catch (const nlohmann::json::exception& e) {
    result.error =
        tooDeep ? "nesting is deeper than " + std::to_string(maxDepth) : EscapeForMessage(e.what());
  }
  return result;
}

std::string WriteJson(const JsonRecord& record, int indent) {
  // The library's default handler would throw on text that is not UTF-8.
  return record.dump(indent, ' ', /*ensure_ascii=*/false, JsonRecord::error_handler_t::replace);
}

}  // namespace engine
